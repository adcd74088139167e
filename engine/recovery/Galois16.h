#pragma once

#include <cstddef>
#include <cstdint>

// GF(2^16) as recovery data in the PAR2 format counts: the field of 16-bit words with the
// generator polynomial x^16 + x^12 + x^3 + x + 1 (0x1100B), where adding is XOR.
namespace mervaro::galois16 {

using Element = std::uint16_t;

// How many input slices the field gives constants for.
inline constexpr std::uint32_t inputConstantCount = 32768;

Element multiply(Element a, Element b);
// a divided by b, which is not 0.
Element divide(Element a, Element b);
Element power(Element base, std::uint32_t exponent);

// The constant of input slice index (below inputConstantCount): 2 to the index-th exponent
// that is divisible by none of 3, 5, 17 and 257.
Element inputConstant(std::uint32_t index);

// destination += factor × source, word by word, both holding bytes (an even count) of
// little-endian 16-bit words, in the fastest form this processor has.
void multiplyAdd(std::uint8_t* destination, const std::uint8_t* source, std::size_t bytes,
                 Element factor);
// The same, one word at a time through the tables: the reference any faster form is held to.
void multiplyAddPlain(std::uint8_t* destination, const std::uint8_t* source, std::size_t bytes,
                      Element factor);

}  // namespace mervaro::galois16

/*
 * Checks the 16-bit Galois field arithmetic against a plain shift-and-add multiply. It covers
 * products over a spread of pairs, division and powers as the inverse and repeat of
 * multiplication, the format's input constants, and the multiply-add over little-endian byte
 * buffers.
 */
#include "engine/recovery/Galois16.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace mervaro::galois16 {
namespace {

// Multiplication the long way: shift and add, reducing by the field's polynomial.
Element carrylessProduct(Element a, Element b) {
    // Each set bit of b adds a shifted copy of a by XOR. Whenever the shift carries into bit 16,
    // XOR with 0x1100B clears that bit, so shifted and product stay within 16 bits.
    std::uint32_t product = 0;
    std::uint32_t shifted = a;
    for (int bit = 0; bit < 16; ++bit) {
        if (b >> bit & 1) product ^= shifted;
        shifted <<= 1;
        if (shifted & 0x10000) shifted ^= 0x1100B;
    }
    return static_cast<Element>(product);
}

TEST(Galois16Test, MultiplyAgreesWithShiftAndAddOnASpreadOfElements) {
    // Steps of 251 and 509 sample about 262 by 129 pairs, zero included, instead of all 2^32.
    for (std::uint32_t a = 0; a < 65536; a += 251)
        for (std::uint32_t b = 0; b < 65536; b += 509)
            ASSERT_EQ(multiply(static_cast<Element>(a), static_cast<Element>(b)),
                      carrylessProduct(static_cast<Element>(a), static_cast<Element>(b)))
                << a << " × " << b;
}

TEST(Galois16Test, DivisionUndoesMultiplicationAndPowersRepeatIt) {
    for (std::uint32_t a = 1; a < 65536; a += 97) {
        const auto element = static_cast<Element>(a);
        EXPECT_EQ(divide(multiply(element, 0x1234), 0x1234), element);
        EXPECT_EQ(multiply(element, divide(1, element)), 1);
        EXPECT_EQ(power(element, 3), multiply(element, multiply(element, element)));
        EXPECT_EQ(power(element, 65535), 1) << "the multiplicative group has 65535 elements";
    }
    // Zero to the power zero is taken as 1; any other power of zero is 0.
    EXPECT_EQ(power(0, 0), 1);
    EXPECT_EQ(power(0, 5), 0);
}

TEST(Galois16Test, InputConstantsAreTheFormatsOwn) {
    const std::vector<Element> first = {2, 4, 16, 128, 256, 2048, 8192, 16384, 4107, 32856, 17132};
    for (std::uint32_t index = 0; index < first.size(); ++index)
        EXPECT_EQ(inputConstant(index), first[index]) << "slice " << index;
    // The last constant exists and no two are alike, or two slices could not be told apart.
    std::vector<bool> seen(65536);
    // A bitmap of all 65536 elements catches any constant that repeats anywhere in the whole
    // count.
    for (std::uint32_t index = 0; index < inputConstantCount; ++index) {
        ASSERT_FALSE(seen[inputConstant(index)]) << "slice " << index;
        seen[inputConstant(index)] = true;
    }
}

TEST(Galois16Test, MultiplyAddReadsLittleEndianWordsAndAddsByExclusiveOr) {
    const std::vector<std::uint8_t> source = {0x34, 0x12, 0x00, 0x80, 0xFF, 0xFF};
    std::vector<std::uint8_t> destination = {0x01, 0x00, 0x00, 0x00, 0xAA, 0x55};
    // The words 0x1234, 0x8000 and 0xFFFF are read low byte first. Each product by 7 is XORed onto
    // the destination words 0x0001, 0x0000 and 0x55AA.
    multiplyAddPlain(destination.data(), source.data(), source.size(), 7);
    for (std::size_t word = 0; word < 3; ++word) {
        const auto in = static_cast<Element>(source[2 * word] | source[2 * word + 1] << 8);
        const Element before = word == 0 ? 0x0001 : word == 1 ? 0x0000 : 0x55AA;
        const auto out =
            static_cast<Element>(destination[2 * word] | destination[2 * word + 1] << 8);
        EXPECT_EQ(out, before ^ carrylessProduct(in, 7)) << "word " << word;
    }
}

}  // namespace
}  // namespace mervaro::galois16

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace mervaro {

// Reads the part size a user typed, in kilobytes, as a signed 32-bit integer: optional
// leading blanks, an optional sign, then decimal digits, or hexadecimal digits after "$",
// "x" or "0x". Anything else, a trailing blank included, gives nothing.
std::optional<std::int32_t> readPartSizeKilobytes(std::string_view text);

// What is left of such a text past its leading blanks, its sign and a hexadecimal prefix:
// the digits, if that is what they are, and the base they are in.
struct PartSizeDigits {
    bool negative = false;
    int base = 10;
    std::string_view digits;
};
PartSizeDigits partSizeDigits(std::string_view text);

}  // namespace mervaro

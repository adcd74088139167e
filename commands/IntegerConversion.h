#pragma once

#include <cstdint>
#include <string_view>

namespace mervaro {

// Reads a signed 32-bit integer: optional leading blanks, an optional sign, then decimal
// digits, or hexadecimal digits after "$", "x" or "0x". Anything else, a trailing blank
// included, throws Failure.
std::int32_t toInteger(std::string_view text);

}  // namespace mervaro

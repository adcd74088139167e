#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace mervaro {

// Reads the part size a user typed, in kilobytes, as a signed 32-bit integer: optional
// leading blanks, an optional sign, then decimal digits, or hexadecimal digits after "$",
// "x" or "0x". Anything else, a trailing blank included, gives nothing.
std::optional<std::int32_t> readPartSizeKilobytes(std::string_view text);

}  // namespace mervaro

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace mervaro {

// The part size when none is given, in kilobytes, as the window starts with it.
inline constexpr char kDefaultPartSize[] = "64";

struct PartSize {
    std::int64_t bytes = 0;
    // The number the notice gives, in kilobytes, with a decimal fraction where it is no whole
    // number of them; nothing for a named size, whose figure it gives in bytes.
    std::optional<std::string> kilobytes;
};

// Why a typed part size cannot be used.
enum class PartSizeFault { notANumber, tooSmall, tooLarge };

// The part size of the command line, read once: in kilobytes as the window reads its field
// (blanks, a sign, "$" or "0x" for hexadecimal), decimal digits with a unit as GNU split
// takes them (blanks and "+" before them; K, M, G, T and KiB … TiB for powers of 1024, KB …
// TB for powers of 1000), or a named size (fat32, cd, …); from 1024 bytes up to 2^31 - 1
// times 1024.
std::variant<PartSize, PartSizeFault> readPartSize(const std::string& typed);

// The number of parts of split -n, read as a size's digits are (blanks and "+" before them):
// nothing where it is not a whole number from 1 up.
std::optional<std::int64_t> readPartCount(const std::string& typed);

}  // namespace mervaro

#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace mervaro {

// The part size when none is given, in kilobytes, as the window starts with it.
inline constexpr char kDefaultPartSize[] = "64";

struct PartSize {
    std::int64_t bytes = 0;
    // As the notice gives it: as typed, or in kilobytes where a unit followed it (with a
    // decimal fraction where it is no whole number of them).
    std::string kilobytes;
};

// Why a typed part size cannot be used.
enum class PartSizeFault { notANumber, tooSmall, tooLarge };

// The part size of the command line, read once: in kilobytes as the window reads its field
// (blanks, a sign, "$" or "0x" for hexadecimal), or decimal digits with a unit as GNU split
// takes it (K, M, G, T and KiB … TiB for powers of 1024, KB … TB for powers of 1000); from
// 1 KB up to 2^31 - 1 KB.
std::variant<PartSize, PartSizeFault> readPartSize(const std::string& typed);

}  // namespace mervaro

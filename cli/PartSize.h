#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace mervaro {

// The part size when none is given, in kilobytes, as the window starts with it.
inline constexpr char kDefaultPartSize[] = "64";

// The part size in kilobytes, as the split takes it, from the command line's text: decimal
// digits with a K, M or G after them (either case) are that many KiB, MiB or GiB, given as
// the kilobytes in decimal; any other text is a number of kilobytes and stays as it is.
std::string partSizeInKilobytes(const std::string& text);

struct PartSize {
    std::int64_t bytes = 0;
    // As the notice gives it: as typed, or in kilobytes where a unit followed it.
    std::string kilobytes;
};

// Why a typed part size cannot be used.
enum class PartSizeFault { notANumber, tooSmall, tooLarge };

// The part size of the command line, read once: in kilobytes as the window reads its field
// (blanks, a sign, "$" or "0x" for hexadecimal) or with a unit, from 1 KB up to 2^31 - 1 KB.
std::variant<PartSize, PartSizeFault> readPartSize(const std::string& typed);

}  // namespace mervaro

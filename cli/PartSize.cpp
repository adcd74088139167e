#include "cli/PartSize.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

#include "cli/NamedSize.h"
#include "engine/text/PartSizeText.h"

namespace mervaro {

namespace {

constexpr std::int64_t kLargestKilobytes = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kLargestBytes = kLargestKilobytes * 1024;

// Bytes in one of a unit as GNU split's -b takes it: K, M, G or T (either case) alone or with
// "iB" after it are powers of 1024, with "B" powers of 1000.
std::optional<std::int64_t> bytesPer(std::string_view unit) {
    constexpr std::string_view kLetters = "KMGT";
    if (unit.empty()) return std::nullopt;
    const std::size_t power =
        kLetters.find(static_cast<char>(std::toupper(static_cast<unsigned char>(unit[0]))));
    const std::string_view rest = unit.substr(1);
    if (power == std::string_view::npos || (!rest.empty() && rest != "iB" && rest != "B"))
        return std::nullopt;
    const std::int64_t base = rest == "B" ? 1000 : 1024;
    std::int64_t bytes = 1;
    for (std::size_t step = 0; step <= power; ++step) bytes *= base;
    return bytes;
}

// Decimal digits and a unit: the count of units, or nothing where the digits are too many
// for a count.
struct Units {
    std::optional<std::int64_t> count;
    std::int64_t bytesPerUnit;
};

// Blanks may come before any form, as before a number of kilobytes.
std::string_view withoutLeadingBlanks(std::string_view text) {
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

std::optional<Units> readUnits(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    const std::size_t digitsEnd = std::min(text.find_first_not_of("0123456789"), text.size());
    if (digitsEnd == 0) return std::nullopt;
    const std::optional<std::int64_t> unit = bytesPer(text.substr(digitsEnd));
    if (!unit) return std::nullopt;
    std::int64_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + digitsEnd, count);
    if (error != std::errc()) return Units{std::nullopt, *unit};
    return Units{count, *unit};
}

// Bytes in kilobytes as the notice gives them: whole, or with the exact decimal fraction that
// a size of powers of 1000 leaves (4MB is 3906.25 kilobytes).
std::string kilobytesOf(std::int64_t bytes) {
    std::string text = std::to_string(bytes / 1024);
    if (const std::int64_t rest = bytes % 1024; rest != 0) {
        // rest / 1024 ends within ten decimal places, 1024 being 2^10.
        std::string fraction = std::to_string(rest * 9765625);
        fraction.insert(0, 10 - fraction.size(), '0');
        fraction.erase(fraction.find_last_not_of('0') + 1);
        text += "." + fraction;
    }
    return text;
}

// A number of the window's form whose digits are all there is, past what it counts.
bool isNumberPastRange(std::string_view text) {
    const PartSizeDigits read = partSizeDigits(text);
    return !read.digits.empty() &&
           std::all_of(read.digits.begin(), read.digits.end(), [&](unsigned char c) {
               return read.base == 16 ? std::isxdigit(c) : std::isdigit(c);
           });
}

}  // namespace

std::variant<PartSize, PartSizeFault> readPartSize(const std::string& typed) {
    const std::string_view text = withoutLeadingBlanks(typed);
    if (const std::optional<std::int64_t> bytes = namedSizeBytes(text))
        return PartSize{*bytes, std::nullopt};
    if (const std::optional<Units> units = readUnits(text)) {
        if (!units->count || *units->count > kLargestBytes / units->bytesPerUnit)
            return PartSizeFault::tooLarge;
        const std::int64_t bytes = *units->count * units->bytesPerUnit;
        if (bytes < 1024) return PartSizeFault::tooSmall;
        return PartSize{bytes, kilobytesOf(bytes)};
    }
    if (const std::optional<std::int32_t> count = readPartSizeKilobytes(typed)) {
        if (*count <= 0) return PartSizeFault::tooSmall;
        return PartSize{std::int64_t{*count} * 1024, std::to_string(*count)};
    }
    if (!isNumberPastRange(typed)) return PartSizeFault::notANumber;
    return typed.find('-') != std::string::npos ? PartSizeFault::tooSmall : PartSizeFault::tooLarge;
}

std::optional<std::int64_t> readPartCount(const std::string& typed) {
    std::string_view text = withoutLeadingBlanks(typed);
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::int64_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || count < 1) return std::nullopt;
    return count;
}

}  // namespace mervaro

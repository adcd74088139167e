#include "cli/PartSize.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/text/PartSizeText.h"

namespace mervaro {

namespace {

constexpr std::int64_t kLargestKilobytes = std::numeric_limits<std::int32_t>::max();

// Kilobytes in one of each unit.
std::int64_t kilobytesPer(char unit) {
    switch (unit) {
        case 'K':
        case 'k':
            return 1;
        case 'M':
        case 'm':
            return 1024;
        case 'G':
        case 'g':
            return 1024 * 1024;
        default:
            return 0;
    }
}

// Decimal digits and a unit: the count of units, or nothing where the digits are too many
// for a count.
struct Units {
    std::optional<std::int64_t> count;
    std::int64_t unit;
};

std::optional<Units> readUnits(std::string_view text) {
    if (text.size() < 2) return std::nullopt;
    const std::int64_t unit = kilobytesPer(text.back());
    const std::string_view digits = text.substr(0, text.size() - 1);
    if (unit == 0 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    std::int64_t count = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (error != std::errc()) return Units{std::nullopt, unit};
    return Units{count, unit};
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

std::string partSizeInKilobytes(const std::string& text) {
    const std::optional<Units> units = readUnits(text);
    // A size past what the split counts stays as typed, so that its refusal names it.
    if (!units || !units->count || *units->count > kLargestKilobytes / units->unit) return text;
    return std::to_string(*units->count * units->unit);
}

std::variant<PartSize, PartSizeFault> readPartSize(const std::string& typed) {
    const std::string kilobytes = partSizeInKilobytes(typed);
    if (const std::optional<std::int32_t> count = readPartSizeKilobytes(kilobytes)) {
        if (*count <= 0) return PartSizeFault::tooSmall;
        return PartSize{std::int64_t{*count} * 1024, kilobytes};
    }
    if (readUnits(typed)) return PartSizeFault::tooLarge;
    if (!isNumberPastRange(typed)) return PartSizeFault::notANumber;
    return typed.find('-') != std::string::npos ? PartSizeFault::tooSmall : PartSizeFault::tooLarge;
}

}  // namespace mervaro

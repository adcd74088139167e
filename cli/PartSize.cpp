#include "cli/PartSize.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace mervaro {

namespace {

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

}  // namespace

std::string partSizeInKilobytes(const std::string& text) {
    if (text.size() < 2) return text;
    const std::int64_t unit = kilobytesPer(text.back());
    const char* first = text.data();
    const char* last = text.data() + text.size() - 1;
    std::int64_t count = 0;
    if (unit == 0 || *first < '0' || *first > '9') return text;
    const auto [end, error] = std::from_chars(first, last, count);
    // A size past what the split counts stays as typed, so that its refusal names it.
    if (error != std::errc() || end != last ||
        count > std::numeric_limits<std::int32_t>::max() / unit)
        return text;
    return std::to_string(count * unit);
}

}  // namespace mervaro

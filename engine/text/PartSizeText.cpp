/*
 * Splits a typed part size into its sign, base and digit text, then parses the digits with
 * from_chars and checks that they fit a signed 32-bit value.
 */
#include "engine/text/PartSizeText.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace mervaro {

PartSizeDigits partSizeDigits(std::string_view text) {
    PartSizeDigits read{false, 10, text};
    std::string_view& rest = read.digits;
    // find_first_not_of gives npos on an all-blank text; min caps it, so the whole text is
    // removed.
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        read.negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    // "0x" is tried before "x", and only one prefix is taken, so "0x$1" leaves "$1", which the
    // parse then refuses.
    for (std::string_view prefix : {"$", "0x", "0X", "x", "X"}) {
        if (rest.starts_with(prefix)) {
            read.base = 16;
            rest.remove_prefix(prefix.size());
            break;
        }
    }
    return read;
}

std::optional<std::int32_t> readPartSizeKilobytes(std::string_view text) {
    const auto [negative, base, rest] = partSizeDigits(text);
    // from_chars takes no sign or prefix of its own, so what is left must be digits only.
    if (rest.empty() || rest.front() == '+' || rest.front() == '-') return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(rest.data(), rest.data() + rest.size(), magnitude, base);
    // Any character left unread, such as a trailing blank, makes the text invalid.
    if (end != rest.data() + rest.size()) return std::nullopt;

    constexpr std::uint64_t kLargestPositive = std::numeric_limits<std::int32_t>::max();
    // The negative range is one larger: "-2147483648" is accepted and "2147483648" is not;
    // from_chars reports an error for digits beyond 64 bits.
    if (error != std::errc{} || magnitude > kLargestPositive + (negative ? 1 : 0))
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                              : static_cast<std::int64_t>(magnitude));
}

}  // namespace mervaro

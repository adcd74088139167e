/*
 * Turns digests into lower-case hexadecimal and back.
 */
#include "engine/checksums/Sha256.h"

namespace mervaro {

namespace {

constexpr std::string_view kDigits = "0123456789abcdef";

int valueOf(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    // -1 marks a character that is no hex digit, which makes digestOfHex give nothing.
    return -1;
}

}  // namespace

std::string hexOf(const Sha256Digest& digest) {
    std::string text;
    text.reserve(digest.size() * 2);
    for (const std::uint8_t byte : digest) {
        // High half first: the byte 0xA7 gives "a" then "7".
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

std::optional<Sha256Digest> digestOfHex(std::string_view text) {
    Sha256Digest digest{};
    // Any length but 64 is refused before a digit is read.
    if (text.size() != digest.size() * 2) return std::nullopt;
    for (std::size_t i = 0; i < digest.size(); ++i) {
        const int high = valueOf(text[2 * i]);
        const int low = valueOf(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // "Ff" gives 15 << 4 | 15 = 255.
        digest[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return digest;
}

}  // namespace mervaro

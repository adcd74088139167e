#include "cli/NamedSize.h"

#include <algorithm>
#include <cctype>

namespace mervaro {

namespace {

constexpr std::int64_t kMiB = std::int64_t{1} << 20;

constexpr NamedSize kNamedSizes[] = {
    // FAT32 keeps a file's size in 32 bits.
    {"fat32", (std::int64_t{1} << 32) - 1},
    // An 80-minute CD-R.
    {"cd", 700 * kMiB},
    // A single-layer DVD+R holds 4700372992 bytes (a DVD-R a few more); 2.6 MiB of them are
    // left to the disc's file system.
    {"dvd", 4480 * kMiB},
    // A single-layer BD-R holds 25025314816 bytes; 826 MiB of them are left to the file system
    // and to the spare area a burner may keep for bad sectors.
    {"bd", 23040 * kMiB},
    // In base64, 76 characters a line, 24631580 bytes: 368420 of a 25000000-byte message are
    // left to its headers and text.
    {"email", 18000000},
};

bool sameLetters(std::string_view typed, std::string_view name) {
    return std::ranges::equal(typed, name, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

}  // namespace

std::span<const NamedSize> namedSizes() { return kNamedSizes; }

std::optional<std::int64_t> namedSizeBytes(std::string_view name) {
    for (const NamedSize& size : kNamedSizes)
        if (sameLetters(name, size.name)) return size.bytes;
    return std::nullopt;
}

}  // namespace mervaro

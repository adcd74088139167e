/*
 * Computes zlib's CRC-32 over spans of any size by feeding them in pieces, and over runs of zero
 * bytes without a buffer of their length.
 */
#include "engine/recovery/Crc32.h"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace mervaro {

std::uint32_t crc32Of(std::span<const std::byte> bytes, std::uint32_t before) {
    uLong value = before;
    // zlib takes a length of its own type, which may be 32 bits wide.
    constexpr std::size_t kMost = 1u << 30;
    while (!bytes.empty()) {
        const std::size_t count = std::min(bytes.size(), kMost);
        value =
            ::crc32(value, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(count));
        bytes = bytes.subspan(count);
    }
    return static_cast<std::uint32_t>(value);
}

std::uint32_t crc32OfZeros(std::uint64_t count, std::uint32_t before) {
    static const std::array<std::byte, 4096> zeros{};
    std::uint32_t value = before;
    // One 4096-byte block of zeros is reused: 10,000 zeros go in as pieces of 4096, 4096 and 1808.
    while (count > 0) {
        const auto piece = static_cast<std::size_t>(std::min<std::uint64_t>(count, zeros.size()));
        value = crc32Of(std::span(zeros).first(piece), value);
        count -= piece;
    }
    return value;
}

}  // namespace mervaro

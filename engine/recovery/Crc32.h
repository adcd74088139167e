#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace mervaro {

// The CRC-32 of zlib (and of the PAR2 format's slice checksums), carried over pieces: start
// from 0, give each piece the value of the pieces before it.
std::uint32_t crc32Of(std::span<const std::byte> bytes, std::uint32_t before = 0);
// The CRC-32 of count zero bytes following bytes whose CRC-32 was before: a slice's padding.
std::uint32_t crc32OfZeros(std::uint64_t count, std::uint32_t before);

}  // namespace mervaro

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/recovery/Md5.h"

// The packets of the PAR2 2.0 format: a 64-byte header (magic, length, the MD5 of what
// follows offset 32, the recovery set's id, the type) and a body, integers little-endian.
namespace mervaro::par2 {

enum class PacketType { main, fileDescription, sliceChecksums, recoverySlice, creator };

inline constexpr std::size_t kHeaderSize = 64;
// Where the part of a packet its MD5 covers starts: the set id, the type and the body.
inline constexpr std::size_t kHashedFrom = 32;
inline constexpr std::array<std::byte, 8> kMagic{std::byte{'P'}, std::byte{'A'}, std::byte{'R'},
                                                 std::byte{'2'}, std::byte{0},   std::byte{'P'},
                                                 std::byte{'K'}, std::byte{'T'}};

using TypeTag = std::array<std::byte, 16>;
TypeTag typeTag(PacketType type);
// The type a tag names; nothing for a type this program does not know.
std::optional<PacketType> typeOfTag(std::span<const std::byte, 16> tag);

// The id of a file in a recovery set: the MD5 of the MD5 of its first 16 KiB, its length and
// its name.
Md5Digest fileId(const Md5Digest& firstBytesMd5, std::uint64_t length, std::string_view name);

// A packet's body, built in order.
class BodyWriter {
public:
    void u32(std::uint32_t value);
    void u64(std::uint64_t value);
    void bytes(std::span<const std::byte> value);
    void digest(const Md5Digest& value);
    // Zeros up to the next multiple of 4, as every packet's length is.
    void padToFour();
    const std::vector<std::byte>& body() const { return body_; }

private:
    std::vector<std::byte> body_;
};

// A whole packet of type around body, whose length is a multiple of 4.
std::vector<std::byte> packet(PacketType type, const Md5Digest& setId,
                              std::span<const std::byte> body);
// The header of a packet whose body is given in pieces: its length and MD5 must be known
// first, so the caller hashes the body with hashedStart's bytes before it.
std::array<std::byte, kHeaderSize> header(PacketType type, const Md5Digest& setId,
                                          std::uint64_t bodyLength, const Md5Digest& hash);
// The bytes from offset 32 up to the body: the set id and the type, the start of what a
// packet's MD5 covers.
std::array<std::byte, kHeaderSize - kHashedFrom> hashedStart(PacketType type,
                                                             const Md5Digest& setId);

// A packet's body read in order, each read within its bounds: a read past the end gives
// nothing, and every read after it too.
class BodyReader {
public:
    explicit BodyReader(std::span<const std::byte> body) : body_(body) {}

    std::optional<std::uint32_t> u32();
    std::optional<std::uint64_t> u64();
    std::optional<Md5Digest> digest();
    std::span<const std::byte> rest() const { return body_.subspan(at_); }
    std::size_t left() const { return body_.size() - at_; }

private:
    std::optional<std::span<const std::byte>> take(std::size_t count);

    std::span<const std::byte> body_;
    std::size_t at_ = 0;
};

std::uint64_t littleEndian64(std::span<const std::byte, 8> bytes);

}  // namespace mervaro::par2

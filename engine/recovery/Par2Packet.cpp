/*
 * Writes and reads PAR2 packets. It maps packet types to their 16-byte tags, builds bodies
 * little-endian with BodyWriter and computes file ids. It frames each body with a header whose MD5
 * covers the set id, the type tag and the body. packet does all of this for a whole body; a caller
 * that streams a body hashes hashedStart and then the body, and passes that digest to header.
 * BodyReader reads bodies back field by field.
 */
#include "engine/recovery/Par2Packet.h"

#include <algorithm>
#include <cstring>

namespace mervaro::par2 {

namespace {

TypeTag tagOf(std::string_view text) {
    TypeTag tag{};
    // Copies at most 16 bytes; a shorter text leaves the rest of the tag zero.
    std::memcpy(tag.data(), text.data(), std::min(text.size(), tag.size()));
    return tag;
}

// Each text is given with its length because it holds NUL bytes, where a plain literal would end.
constexpr std::array<std::pair<PacketType, std::string_view>, 5> kTags{{
    {PacketType::main, std::string_view("PAR 2.0\0Main\0\0\0\0", 16)},
    {PacketType::fileDescription, std::string_view("PAR 2.0\0FileDesc", 16)},
    {PacketType::sliceChecksums, std::string_view("PAR 2.0\0IFSC\0\0\0\0", 16)},
    {PacketType::recoverySlice, std::string_view("PAR 2.0\0RecvSlic", 16)},
    {PacketType::creator, std::string_view("PAR 2.0\0Creator\0", 16)},
}};

void putLittleEndian(std::byte* at, std::uint64_t value, int bytes) {
    for (int index = 0; index < bytes; ++index)
        at[index] = static_cast<std::byte>(value >> (8 * index) & 0xFF);
}

}  // namespace

TypeTag typeTag(PacketType type) {
    for (const auto& [known, text] : kTags)
        if (known == type) return tagOf(text);
    return {};
}

std::optional<PacketType> typeOfTag(std::span<const std::byte, 16> tag) {
    for (const auto& [known, text] : kTags)
        if (std::memcmp(tag.data(), text.data(), tag.size()) == 0) return known;
    return std::nullopt;
}

Md5Digest fileId(const Md5Digest& firstBytesMd5, std::uint64_t length, std::string_view name) {
    // Hashes the 16-byte digest, then the length as 8 little-endian bytes, then the name's bytes
    // with no terminator or padding.
    BodyWriter hashed;
    hashed.digest(firstBytesMd5);
    hashed.u64(length);
    hashed.bytes(std::as_bytes(std::span(name)));
    return md5Of(hashed.body());
}

void BodyWriter::u32(std::uint32_t value) {
    // Grows the body first, then writes into its new last 4 bytes.
    body_.resize(body_.size() + 4);
    putLittleEndian(body_.data() + body_.size() - 4, value, 4);
}

void BodyWriter::u64(std::uint64_t value) {
    body_.resize(body_.size() + 8);
    putLittleEndian(body_.data() + body_.size() - 8, value, 8);
}

void BodyWriter::bytes(std::span<const std::byte> value) {
    body_.insert(body_.end(), value.begin(), value.end());
}

void BodyWriter::digest(const Md5Digest& value) { bytes(std::as_bytes(std::span(value))); }

// Rounds up: a 13-byte body becomes 16 bytes, and a 16-byte body stays 16.
void BodyWriter::padToFour() { body_.resize((body_.size() + 3) / 4 * 4); }

std::array<std::byte, kHeaderSize - kHashedFrom> hashedStart(PacketType type,
                                                             const Md5Digest& setId) {
    // These become header bytes 32 to 47 for the set id and 48 to 63 for the type tag.
    std::array<std::byte, kHeaderSize - kHashedFrom> start{};
    std::memcpy(start.data(), setId.data(), setId.size());
    const TypeTag tag = typeTag(type);
    std::memcpy(start.data() + setId.size(), tag.data(), tag.size());
    return start;
}

std::array<std::byte, kHeaderSize> header(PacketType type, const Md5Digest& setId,
                                          std::uint64_t bodyLength, const Md5Digest& hash) {
    std::array<std::byte, kHeaderSize> made{};
    std::copy(kMagic.begin(), kMagic.end(), made.begin());
    // The length counts the whole packet, header included: a 100-byte body gives 164.
    putLittleEndian(made.data() + 8, kHeaderSize + bodyLength, 8);
    // The hash sits at offsets 16 to 31, just before the range it covers.
    std::memcpy(made.data() + 16, hash.data(), hash.size());
    const auto start = hashedStart(type, setId);
    std::copy(start.begin(), start.end(), made.begin() + kHashedFrom);
    return made;
}

std::vector<std::byte> packet(PacketType type, const Md5Digest& setId,
                              std::span<const std::byte> body) {
    // Hashes the same bytes that header writes from offset 32 on, followed by the body, so the
    // stored MD5 matches the packet's own bytes.
    Md5 md5;
    md5.add(hashedStart(type, setId));
    md5.add(body);
    const auto head = header(type, setId, body.size(), md5.finish());
    std::vector<std::byte> made(head.begin(), head.end());
    made.insert(made.end(), body.begin(), body.end());
    return made;
}

std::optional<std::span<const std::byte>> BodyReader::take(std::size_t count) {
    // An overrun also moves to the end, so every later read fails and rest() is empty.
    if (count > left()) {
        at_ = body_.size();
        return std::nullopt;
    }
    const auto taken = body_.subspan(at_, count);
    at_ += count;
    return taken;
}

std::uint64_t littleEndian64(std::span<const std::byte, 8> bytes) {
    std::uint64_t value = 0;
    // Byte 0 is the least significant.
    for (std::size_t index = 0; index < bytes.size(); ++index)
        value |= static_cast<std::uint64_t>(bytes[index]) << (8 * index);
    return value;
}

std::optional<std::uint32_t> BodyReader::u32() {
    const auto bytes = take(4);
    if (!bytes) return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < 4; ++index)
        value |= static_cast<std::uint32_t>((*bytes)[index]) << (8 * index);
    return value;
}

std::optional<std::uint64_t> BodyReader::u64() {
    const auto bytes = take(8);
    if (!bytes) return std::nullopt;
    // take(8) gave exactly 8 bytes, so first<8>() yields the fixed-size span that littleEndian64
    // takes.
    return littleEndian64(bytes->first<8>());
}

std::optional<Md5Digest> BodyReader::digest() {
    const auto bytes = take(16);
    if (!bytes) return std::nullopt;
    Md5Digest value{};
    std::memcpy(value.data(), bytes->data(), value.size());
    return value;
}

}  // namespace mervaro::par2

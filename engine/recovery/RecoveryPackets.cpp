#include "engine/recovery/RecoveryPackets.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "engine/Failure.h"
#include "engine/text/PathParts.h"

namespace mervaro {

namespace {

using par2::PacketType;

// The largest packet other than a recovery slice that is read whole: a main packet or slice
// checksums for kMostInputSlices slices, or a file description with a long name, fit.
constexpr std::uint64_t kMostPacketBody = std::uint64_t{1} << 20;
// The most bytes of such packets kept from all the files: what a set of kMostInputSlices
// files with long names needs, and no more.
constexpr std::uint64_t kMostKeptBytes = std::uint64_t{64} << 20;
// A file name in a description, which no file system takes longer.
constexpr std::size_t kMostNameLength = 4096;
// Exponents from 65535 on repeat those below them.
constexpr std::uint32_t kExponentCount = 65535;
// Bytes read at a time while looking for a packet or hashing one.
constexpr std::size_t kPiece = std::size_t{1} << 20;

// Where the next packet's magic starts at or after from, if anywhere before the end.
std::optional<std::uint64_t> nextMagic(PacketSource& source, std::uint64_t from) {
    const std::uint64_t size = source.size();
    std::vector<std::byte> piece;
    while (from + par2::kMagic.size() <= size) {
        piece.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, size - from)));
        source.readAt(from, piece);
        const auto found =
            std::search(piece.begin(), piece.end(), par2::kMagic.begin(), par2::kMagic.end());
        if (found != piece.end()) return from + static_cast<std::uint64_t>(found - piece.begin());
        // A magic cut by the piece's end is found by the next piece.
        from += piece.size() - (par2::kMagic.size() - 1);
    }
    return std::nullopt;
}

// Whether the MD5 in a packet's header is that of its bytes from offset 32, read in pieces.
bool hashMatches(PacketSource& source, std::uint64_t at, std::uint64_t length,
                 const Md5Digest& expected) {
    Md5 md5;
    std::vector<std::byte> piece;
    for (std::uint64_t done = par2::kHashedFrom; done < length;) {
        piece.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, length - done)));
        source.readAt(at + done, piece);
        md5.add(piece);
        done += piece.size();
    }
    return md5.finish() == expected;
}

Md5Digest digestAt(std::span<const std::byte> bytes) {
    Md5Digest digest{};
    std::transform(bytes.begin(), bytes.begin() + 16, digest.begin(),
                   [](std::byte b) { return static_cast<std::uint8_t>(b); });
    return digest;
}

Failure malformed(const std::string& path) {
    return Failure::rule(Operation::read, path, Reason::recoveryDataMalformed);
}

struct MainPacket {
    std::uint64_t sliceSize;
    std::vector<Md5Digest> fileIds;
};

MainPacket readMain(std::span<const std::byte> body, const std::string& path) {
    par2::BodyReader reader(body);
    const std::optional<std::uint64_t> sliceSize = reader.u64();
    const std::optional<std::uint32_t> count = reader.u32();
    if (!sliceSize || !count || *sliceSize == 0 || *sliceSize % 4 != 0 ||
        *sliceSize > kMostSliceSize || *count == 0 || *count > kMostInputSlices ||
        reader.left() % 16 != 0 || reader.left() / 16 < *count)
        throw malformed(path);
    MainPacket main{*sliceSize, {}};
    for (std::uint32_t index = 0; index < *count; ++index) main.fileIds.push_back(*reader.digest());
    std::vector<Md5Digest> sorted = main.fileIds;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) throw malformed(path);
    return main;
}

// A description's name ends at its padding.
std::string nameOf(std::span<const std::byte> bytes) {
    std::size_t length = bytes.size();
    while (length > 0 && bytes[length - 1] == std::byte{0}) --length;
    return {reinterpret_cast<const char*>(bytes.data()), length};
}

}  // namespace

void RecoveryPackets::add(PacketSource& source, const std::string& path) {
    const std::uint64_t size = source.size();
    std::uint64_t at = 0;
    while (const std::optional<std::uint64_t> found = nextMagic(source, at)) {
        at = *found;
        if (size - at < par2::kHeaderSize) break;
        std::array<std::byte, par2::kHeaderSize> head{};
        source.readAt(at, head);
        const std::uint64_t length = par2::littleEndian64(std::span(head).subspan<8, 8>());
        const Md5Digest hash = digestAt(std::span(head).subspan(16));
        const Md5Digest setId = digestAt(std::span(head).subspan(32));
        const std::optional<PacketType> type = par2::typeOfTag(std::span(head).subspan<48, 16>());
        // A length the file cannot hold, or that no packet has, is damage: the next packet
        // is looked for from the next byte, as it is after a packet whose MD5 does not match.
        if (length < par2::kHeaderSize || length % 4 != 0 || length > size - at) {
            ++at;
            continue;
        }
        const std::uint64_t bodyLength = length - par2::kHeaderSize;
        if (!type || *type == PacketType::recoverySlice) {
            // Read only to be hashed, piece by piece, whatever their length.
            if (!hashMatches(source, at, length, hash)) {
                ++at;
                continue;
            }
            if (type && bodyLength >= 4) {
                std::array<std::byte, 4> exponent{};
                source.readAt(at + par2::kHeaderSize, exponent);
                par2::BodyReader reader(exponent);
                slices_.push_back(
                    {setId, bodyLength - 4, {*reader.u32(), path, at + par2::kHeaderSize + 4}});
            }
            at += length;
            continue;
        }
        if (bodyLength > kMostPacketBody) {
            ++at;
            continue;
        }
        std::vector<std::byte> whole(static_cast<std::size_t>(length));
        source.readAt(at, whole);
        if (md5Of(std::span(whole).subspan(par2::kHashedFrom)) != hash) {
            ++at;
            continue;
        }
        whole.erase(whole.begin(), whole.begin() + par2::kHeaderSize);
        if (kept_.insert(hash).second) keep({setId, *type, std::move(whole), path});
        at += length;
    }
}

void RecoveryPackets::keep(Packet packet) {
    keptBytes_ += packet.body.size();
    if (keptBytes_ > kMostKeptBytes) throw malformed(packet.path);
    packets_.push_back(std::move(packet));
}

RecoverySet RecoveryPackets::set(const std::string& firstPath) const {
    const auto mainPacket = std::find_if(packets_.begin(), packets_.end(), [](const Packet& p) {
        return p.type == PacketType::main && md5Of(p.body) == p.setId;
    });
    if (mainPacket == packets_.end())
        throw Failure::rule(Operation::read, firstPath, Reason::noRecoveryData);
    const MainPacket main = readMain(mainPacket->body, mainPacket->path);

    RecoverySet set;
    set.id = mainPacket->setId;
    set.sliceSize = main.sliceSize;
    // The first description and slice checksums of each file of the set.
    std::map<Md5Digest, const Packet*> descriptions;
    std::map<Md5Digest, const Packet*> checksums;
    for (const Packet& packet : packets_) {
        if (packet.setId != set.id || packet.body.size() < 16) continue;
        if (packet.type == PacketType::fileDescription)
            descriptions.try_emplace(digestAt(packet.body), &packet);
        if (packet.type == PacketType::sliceChecksums)
            checksums.try_emplace(digestAt(packet.body), &packet);
    }

    std::uint64_t sliceCount = 0;
    std::set<std::string> names;
    std::int64_t incomplete = 0;
    for (const Md5Digest& id : main.fileIds) {
        const auto description = descriptions.find(id);
        if (description == descriptions.end()) {
            ++incomplete;
            continue;
        }
        const std::string& path = description->second->path;
        par2::BodyReader reader(description->second->body);
        RecoveryFile file;
        file.id = *reader.digest();
        const std::optional<Md5Digest> md5 = reader.digest();
        const std::optional<Md5Digest> firstBytesMd5 = reader.digest();
        const std::optional<std::uint64_t> length = reader.u64();
        if (!length || reader.left() > kMostNameLength) throw malformed(path);
        file.md5 = *md5;
        file.firstBytesMd5 = *firstBytesMd5;
        file.length = *length;
        file.name = nameOf(reader.rest());
        if (!isPlainName(file.name))
            throw Failure::rule(Operation::read, path, Reason::recoveryNameNotPlain, file.name);
        if (!names.insert(file.name).second) throw malformed(path);
        // Bounded before it is added, so the sum cannot overflow.
        const std::uint64_t slices =
            file.length / set.sliceSize + (file.length % set.sliceSize != 0 ? 1 : 0);
        if (slices > kMostInputSlices - sliceCount) throw malformed(path);
        sliceCount += slices;

        const auto checksum = checksums.find(id);
        if (checksum == checksums.end()) {
            if (slices > 0) ++incomplete;
            set.files.push_back(std::move(file));
            continue;
        }
        par2::BodyReader entries(std::span(checksum->second->body).subspan(16));
        if (entries.left() != slices * 20) throw malformed(checksum->second->path);
        for (std::uint64_t index = 0; index < slices; ++index)
            file.slices.push_back({*entries.digest(), *entries.u32()});
        set.files.push_back(std::move(file));
    }
    if (incomplete > 0) {
        Failure failure = Failure::about(incomplete, firstPath, Reason::recoveryDataIncomplete);
        failure.operation = Operation::read;
        throw failure;
    }

    std::set<std::uint32_t> exponents;
    for (const SliceAt& slice : slices_)
        if (slice.setId == set.id && slice.length == set.sliceSize &&
            slice.found.exponent < kExponentCount && exponents.insert(slice.found.exponent).second)
            set.recoverySlices.push_back(slice.found);
    std::sort(set.recoverySlices.begin(), set.recoverySlices.end(),
              [](const RecoverySliceFound& a, const RecoverySliceFound& b) {
                  return a.exponent < b.exponent;
              });
    return set;
}

}  // namespace mervaro

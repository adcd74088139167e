/*
 * Builds a split's PAR2 data. While parts are copied, two side stretches feed a checksummer and an
 * encoder holding the first group of recovery volumes. finish checks that the parts' first bytes
 * still match those read before the copy, then writes the index file of vital packets. It then
 * writes every volume, computing groups after the first by reading each part again. Input slices
 * are numbered in part-id order through firstSlices_, which every EncoderFeed is given.
 */
#include "engine/recovery/SplitRecovery.h"

#include <algorithm>
#include <numeric>

#include "engine/Failure.h"
#include "engine/recovery/Par2Packet.h"
#include "engine/recovery/RecoveryFileNames.h"
#include "engine/system/BinaryFile.h"

namespace mervaro {

namespace {

using par2::PacketType;

// The recovery slices kept in memory at once: beyond it, further volumes are computed from
// the parts read again.
constexpr std::uint64_t kSliceMemory = std::uint64_t{512} << 20;
constexpr std::string_view kCreator = "Mervaro";
// Size of each read when parts are read again for later groups.
constexpr std::size_t kReadPiece = std::size_t{1} << 20;

// Gives how many whole volumes fit in kSliceMemory, clamped to at least one and at most all of
// them. With 1 MiB slices and 64 per volume, a volume is 64 MiB and eight fit.
std::uint32_t volumesPerGroup(const RecoveryPlan& plan) {
    const std::uint64_t volume = plan.sliceSize * plan.slicesPerPart;
    return static_cast<std::uint32_t>(
        std::clamp<std::uint64_t>(kSliceMemory / volume, 1, plan.recoveryParts));
}

// Gives the first group's exponents, counted from 0. Two volumes of 64 slices give 0 through 127.
std::vector<std::uint32_t> firstExponents(const RecoveryPlan& plan, std::uint32_t volumes) {
    std::vector<std::uint32_t> exponents(std::min(volumes, plan.recoveryParts) *
                                         plan.slicesPerPart);
    std::iota(exponents.begin(), exponents.end(), 0u);
    return exponents;
}

void append(std::vector<std::byte>& to, const std::vector<std::byte>& bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

}  // namespace

SplitRecovery::SplitRecovery(const RecoveryPlan& plan, std::vector<std::string> names,
                             std::vector<Md5Digest> firstBytes)
    : plan_(plan),
      names_(std::move(names)),
      firstBytes_(std::move(firstBytes)),
      volumesPerGroup_(volumesPerGroup(plan)),
      checksummer_(plan_),
      encoder_(plan.sliceSize, firstExponents(plan, volumesPerGroup_)),
      feed_(plan_, firstSlices_, encoder_),
      checksumSide_(checksummer_),
      encoderSide_(feed_) {
    // Each part's id is the PAR2 file id of its first-bytes MD5, its length and its name.
    for (std::size_t part = 0; part < names_.size(); ++part)
        ids_.push_back(par2::fileId(
            firstBytes_[part],
            static_cast<std::uint64_t>(plan_.partLength(static_cast<std::int64_t>(part))),
            names_[part]));
    // feed_ was handed firstSlices_ while still empty; it is filled here, before beside can pass
    // any bytes.
    order_.resize(names_.size());
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    std::sort(order_.begin(), order_.end(),
              [&](std::size_t a, std::size_t b) { return ids_[a] < ids_[b]; });
    firstSlices_.resize(names_.size());
    // Slice numbers run on across parts in id order. If part 1 sorts first and has 3 slices, part
    // 0 starts at slice 3.
    std::uint32_t slice = 0;
    for (const std::size_t part : order_) {
        firstSlices_[part] = slice;
        slice += plan_.sliceCount(static_cast<std::int64_t>(part));
    }
}

// Both side stretches receive the same copied bytes, so checksums and first-group slices need no
// second read.
void SplitRecovery::beside(CopyHashes& hashes) {
    hashes.alsoTo(checksumSide_);
    hashes.alsoTo(encoderSide_);
}

std::vector<std::uint32_t> SplitRecovery::exponentsOfGroup(std::size_t group) const {
    std::vector<std::uint32_t> exponents;
    // Group g covers volumes g·v up to the lesser of (g+1)·v and recoveryParts. With v of 8 and 20
    // volumes, group 2 is volumes 16 to 19.
    const std::uint32_t firstVolume = static_cast<std::uint32_t>(group) * volumesPerGroup_;
    const std::uint32_t lastVolume = std::min(firstVolume + volumesPerGroup_, plan_.recoveryParts);
    for (std::uint32_t e = firstVolume * plan_.slicesPerPart; e < lastVolume * plan_.slicesPerPart;
         ++e)
        exponents.push_back(e);
    return exponents;
}

std::vector<std::byte> SplitRecovery::vitalPackets() const {
    // The main body holds slice size, file count and ids in sorted order; its MD5 is the set id
    // every packet carries.
    par2::BodyWriter main;
    main.u64(plan_.sliceSize);
    main.u32(static_cast<std::uint32_t>(names_.size()));
    for (const std::size_t part : order_) main.digest(ids_[part]);
    const Md5Digest setId = md5Of(main.body());
    std::vector<std::byte> packets = par2::packet(PacketType::main, setId, main.body());
    const std::vector<PartChecksums>& parts = checksummer_.parts();
    for (const std::size_t part : order_) {
        par2::BodyWriter description;
        description.digest(ids_[part]);
        description.digest(parts[part].md5);
        description.digest(parts[part].firstBytesMd5);
        description.u64(parts[part].length);
        description.bytes(std::as_bytes(std::span(names_[part])));
        description.padToFour();
        append(packets, par2::packet(PacketType::fileDescription, setId, description.body()));
        par2::BodyWriter checksums;
        checksums.digest(ids_[part]);
        for (const SliceChecksum& slice : parts[part].slices) {
            checksums.digest(slice.md5);
            checksums.u32(slice.crc32);
        }
        append(packets, par2::packet(PacketType::sliceChecksums, setId, checksums.body()));
    }
    par2::BodyWriter creator;
    creator.bytes(std::as_bytes(std::span(kCreator)));
    creator.padToFour();
    append(packets, par2::packet(PacketType::creator, setId, creator.body()));
    return packets;
}

void SplitRecovery::finish(const std::string& prefix,
                           const std::function<std::string(std::int64_t)>& partPath,
                           const Writer& write) {
    // Both sides are finished first, so checksums and first-group slices cover every byte taken.
    checksumSide_.finish();
    encoderSide_.finish();
    const std::vector<PartChecksums>& parts = checksummer_.parts();
    // A part whose first bytes hash differently now would have another id, breaking the order and
    // slice numbers already fixed. The failure names the part from 1.
    for (std::size_t part = 0; part < parts.size(); ++part)
        if (part >= firstBytes_.size() || parts[part].firstBytesMd5 != firstBytes_[part])
            throw Failure::about(static_cast<std::int64_t>(part) + 1,
                                 partPath(static_cast<std::int64_t>(part)),
                                 Reason::changedWhileSplit);
    if (parts.size() != names_.size())
        throw Failure::about(static_cast<std::int64_t>(parts.size()) + 1, partPath(0),
                             Reason::changedWhileSplit);

    const std::vector<std::byte> vital = vitalPackets();
    // A PAR2 header's 8-byte magic, 8-byte length and 16-byte packet MD5 precede the set id.
    const Md5Digest setId = par2::BodyReader(std::span(vital).subspan(32)).digest().value();
    write(recoveryIndexName(prefix), {vital});

    // Rounds up: 20 volumes at 8 per group make 3 groups.
    const std::uint32_t groups = (plan_.recoveryParts + volumesPerGroup_ - 1) / volumesPerGroup_;
    for (std::uint32_t group = 0; group < groups; ++group) {
        std::unique_ptr<RecoveryEncoder> again;
        // Group 0 uses encoder_, fed during the copy. Later groups feed a fresh encoder from the
        // parts on disk, each part a piece.
        if (group > 0) {
            again = std::make_unique<RecoveryEncoder>(plan_.sliceSize, exponentsOfGroup(group));
            EncoderFeed feed(plan_, firstSlices_, *again);
            std::vector<std::byte> buffer(kReadPiece);
            for (std::int64_t part = 0; part < plan_.parts; ++part) {
                BinaryFile file = BinaryFile::openExisting(partPath(part));
                while (const std::size_t read = file.readBlock(buffer))
                    feed.take(std::span(buffer).first(read));
                feed.endPiece();
            }
        }
        const RecoveryEncoder& encoder = again ? *again : encoder_;
        // Each volume holds slicesPerPart consecutive recovery slices.
        for (std::size_t at = 0; at < encoder.exponents().size(); at += plan_.slicesPerPart) {
            std::vector<std::vector<std::byte>> heads;
            for (std::size_t which = at; which < at + plan_.slicesPerPart; ++which) {
                par2::BodyWriter exponent;
                exponent.u32(encoder.exponents()[which]);
                Md5 md5;
                // The packet MD5 is built from the hashed header start, exponent and slice in
                // turn, so the slice bytes are never copied into a body. The length 4 + sliceSize
                // is the exponent plus the slice.
                md5.add(par2::hashedStart(PacketType::recoverySlice, setId));
                md5.add(exponent.body());
                md5.add(encoder.slice(which));
                const auto head = par2::header(PacketType::recoverySlice, setId,
                                               4 + plan_.sliceSize, md5.finish());
                std::vector<std::byte> bytes(head.begin(), head.end());
                append(bytes, exponent.body());
                heads.push_back(std::move(bytes));
            }
            Pieces pieces;
            for (std::size_t which = 0; which < heads.size(); ++which) {
                pieces.push_back(heads[which]);
                pieces.push_back(encoder.slice(at + which));
            }
            // Each volume ends with the vital packets as well, so any single volume carries the
            // set's checksums.
            pieces.push_back(vital);
            write(recoveryVolumeName(prefix, encoder.exponents()[at], plan_.slicesPerPart,
                                     plan_.recoverySlices(), plan_.slicesPerPart),
                  pieces);
        }
    }
}

}  // namespace mervaro

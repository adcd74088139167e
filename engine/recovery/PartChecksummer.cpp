/*
 * Computes, as a part's bytes stream in, its whole MD5, the MD5 of its first 16 KiB, and an MD5
 * and CRC32 for each slice, then stores one PartChecksums for each piece. take may be called any
 * number of times for a part, cutting the bytes at slice boundaries. endPiece closes a short last
 * slice, finishes the digests and clears the per-part state for the next part.
 */
#include "engine/recovery/PartChecksummer.h"

#include <algorithm>
#include <array>

#include "engine/recovery/Crc32.h"

namespace mervaro {

namespace {

// The bytes a description's first MD5 covers.
constexpr std::uint64_t kFirstBytes = 16384;

}  // namespace

bool PartChecksummer::sliceIsPart() const {
    // parts_.size() is the index of the part being taken, since a part is pushed only by endPiece.
    return static_cast<std::uint64_t>(plan_.partLength(static_cast<std::int64_t>(parts_.size()))) ==
           plan_.sliceSize;
}

void PartChecksummer::take(std::span<const std::byte> bytes) {
    md5_.add(bytes);
    // Only bytes before offset 16384 count: with 16000 already taken and 1000 given, the first 384
    // are added.
    if (part_.length < kFirstBytes)
        firstBytes_.add(bytes.first(static_cast<std::size_t>(
            std::min<std::uint64_t>(bytes.size(), kFirstBytes - part_.length))));
    part_.length += bytes.size();
    while (!bytes.empty()) {
        // Each step fills the current slice at most to its end: with sliceSize 4, inSlice_ 3 and 6
        // bytes, 1 byte ends a slice, 4 end another, and 1 starts a third.
        const auto count = static_cast<std::size_t>(
            std::min<std::uint64_t>(bytes.size(), plan_.sliceSize - inSlice_));
        takeInSlice(bytes.first(count));
        bytes = bytes.subspan(count);
        if (inSlice_ == plan_.sliceSize) endSlice();
    }
}

void PartChecksummer::takeInSlice(std::span<const std::byte> bytes) {
    if (!sliceIsPart()) sliceMd5_.add(bytes);
    sliceCrc_ = crc32Of(bytes, sliceCrc_);
    inSlice_ += bytes.size();
}

void PartChecksummer::endSlice() {
    // A short last slice is counted as padded with zeros.
    static const std::array<std::byte, 65536> zeros{};
    // Zeros go in pieces of at most 65536 bytes, so padding of any length needs no buffer of that
    // length.
    for (std::uint64_t padding = plan_.sliceSize - inSlice_; padding > 0;) {
        const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(padding, zeros.size()));
        sliceMd5_.add(std::span(zeros).first(count));
        padding -= count;
    }
    // The CRC is extended over the same count of zeros that the MD5 took.
    sliceCrc_ = crc32OfZeros(plan_.sliceSize - inSlice_, sliceCrc_);
    part_.slices.push_back({sliceMd5_.finish(), sliceCrc_});
    sliceCrc_ = 0;
    inSlice_ = 0;
}

void PartChecksummer::endPiece() {
    if (inSlice_ > 0) endSlice();
    part_.md5 = md5_.finish();
    part_.firstBytesMd5 = firstBytes_.finish();
    // Here sliceMd5_ took no bytes, so the lone slice's digest is replaced by the part's MD5,
    // which covers the same bytes.
    if (sliceIsPart() && part_.slices.size() == 1) part_.slices.front().md5 = part_.md5;
    parts_.push_back(std::exchange(part_, {}));
}

}  // namespace mervaro

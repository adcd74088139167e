#include "engine/checksums/CopyHashes.h"

#include <algorithm>
#include <memory>

#include "engine/Failure.h"

namespace mervaro {

namespace {

// Small enough that hashing starts soon after the copy, large enough that the two threads
// rarely wait for each other.
constexpr std::int64_t kStretch = std::int64_t{32} << 20;

}  // namespace

CopyHashes::CopyHashes(bool whole, bool pieces) {
    if (pieces) pieces_.emplace();
    if (whole) whole_.emplace();
}

void CopyHashes::endPiece() {
    if (pieces_) pieces_->endPiece();
    for (SideWork* other : others_) other->endPiece();
}

std::int64_t CopyHashes::copy(RangeCopier& copier, const RangeCopier::End& from,
                              const RangeCopier::End& to, std::int64_t length) {
    // A pipe cannot be read twice; the target of its bytes is read instead where it can be.
    const bool fromSource = from.positioned();
    const RangeCopier::End& reread = fromSource ? from : to;
    if (!reread.positioned())
        throw Failure::rule(Operation::read, from.file.path(), Reason::notRereadable);
    const auto reader = std::make_shared<SecondReader>(reread.file);
    std::int64_t copied = 0;
    while (copied < length) {
        const std::int64_t wanted = std::min(kStretch, length - copied);
        const auto fromAt = from.offset ? std::optional(*from.offset + copied) : std::nullopt;
        const auto toAt = to.offset ? std::optional(*to.offset + copied) : std::nullopt;
        const std::int64_t moved =
            copier.copy({from.file, from.status, fromAt}, {to.file, to.status, toAt}, wanted);
        const std::int64_t at = *reread.offset + copied;
        if (pieces_) pieces_->add(reader, at, moved);
        if (whole_) whole_->add(reader, at, moved);
        for (SideWork* other : others_) other->add(reader, at, moved);
        copied += moved;
        if (moved < wanted) break;
    }
    return copied;
}

CopyDigests CopyHashes::finish() {
    CopyDigests digests{pieces_ ? pieces_->finish() : std::vector<Sha256Digest>{}, std::nullopt};
    if (whole_) {
        whole_->endPiece();
        digests.whole = whole_->finish().at(0);
    }
    return digests;
}

}  // namespace mervaro

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/checksums/Sha256.h"
#include "engine/checksums/SideHasher.h"
#include "engine/copy/RangeCopier.h"

namespace mervaro {

// The digests a copy with checksums gives: one per part or source, in order, and, where
// asked for, one of every byte.
struct CopyDigests {
    std::vector<Sha256Digest> pieces;
    std::optional<Sha256Digest> whole;
};

// Hashes what a command copies as it copies it, on threads beside the copy: one for each
// part or source and, where the whole is wanted, one for it, so that neither waits for the
// other.
class CopyHashes {
public:
    // A digest for each piece where pieces, and of every byte where whole.
    explicit CopyHashes(bool whole, bool pieces = true);

    // Hands other every stretch copied from here on, and every end of a piece, as well: the
    // stretches are read again once for each. other outlives the copies.
    void alsoTo(SideWork& other) { others_.push_back(&other); }

    // Copies as copier.copy does, in stretches, each hashed once it is copied, from whichever
    // end can be read again at offsets.
    std::int64_t copy(RangeCopier& copier, const RangeCopier::End& from, const RangeCopier::End& to,
                      std::int64_t length);
    // Ends the part or source whose bytes were copied since the last end.
    void endPiece();
    // The digests of the pieces hashed since the last call, without waiting.
    std::vector<Sha256Digest> readyPieces() { return pieces_->takeReady(); }
    // Waits for the hashing, and gives the pieces' digests readyPieces has not given.
    CopyDigests finish();

private:
    std::optional<SideHasher> pieces_;
    std::optional<SideHasher> whole_;
    std::vector<SideWork*> others_;
};

}  // namespace mervaro

/*
 * Hands stretches and piece ends to SideStretches, whose thread feeds the bytes to Digests; at
 * each piece end Digests queues one digest under a lock for the caller to take.
 */
#include "engine/checksums/SideHasher.h"

#include <utility>

namespace mervaro {

void SideHasher::add(std::shared_ptr<SecondReader> file, std::int64_t offset, std::int64_t length) {
    stretches_.add(std::move(file), offset, length);
}

void SideHasher::endPiece() { stretches_.endPiece(); }

std::vector<Sha256Digest> SideHasher::takeReady() {
    // A failure met on the thread is thrown here first.
    stretches_.rethrowFailure();
    return digests_.takeReady();
}

std::vector<Sha256Digest> SideHasher::finish() {
    stretches_.finish();
    return digests_.takeReady();
}

void SideHasher::Digests::take(std::span<const std::byte> bytes) { sha_.add(bytes); }

void SideHasher::Digests::endPiece() {
    const Sha256Digest digest = sha_.finish();
    const std::lock_guard lock(mutex_);
    ready_.push_back(digest);
}

std::vector<Sha256Digest> SideHasher::Digests::takeReady() {
    const std::lock_guard lock(mutex_);
    return std::exchange(ready_, {});
}

}  // namespace mervaro

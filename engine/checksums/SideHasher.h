#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/checksums/SecondReader.h"
#include "engine/checksums/Sha256.h"
#include "engine/checksums/SideStretches.h"
#include "engine/checksums/SideWork.h"

namespace mervaro {

// Hashes, on a thread of its own, stretches of files that a command has just copied, reading
// them again while they are still in the system's cache, so that hashing runs beside the copy
// instead of after it. The stretches added between two ends of a piece make one digest.
class SideHasher final : public SideWork {
public:
    SideHasher() = default;
    SideHasher(const SideHasher&) = delete;
    SideHasher& operator=(const SideHasher&) = delete;

    // Waits while the thread is far behind, as the bytes would leave the cache meanwhile.
    // Throws the failure the thread met, if any.
    void add(std::shared_ptr<SecondReader> file, std::int64_t offset, std::int64_t length) override;
    void endPiece() override;
    // The digests of the pieces hashed since the last call, in order, without waiting; the
    // thread takes up small pieces a few megabytes at a time.
    std::vector<Sha256Digest> takeReady();
    // Waits for every piece ended so far and gives the digests takeReady has not given.
    std::vector<Sha256Digest> finish();

private:
    // One digest for each piece the thread hands over, kept until taken.
    class Digests final : public StretchTaker {
    public:
        void take(std::span<const std::byte> bytes) override;
        void endPiece() override;
        std::vector<Sha256Digest> takeReady();

    private:
        Sha256 sha_;
        std::mutex mutex_;
        std::vector<Sha256Digest> ready_;
    };

    Digests digests_;
    // Last, so that its thread has stopped before the digests go.
    SideStretches stretches_{digests_};
};

}  // namespace mervaro

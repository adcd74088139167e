#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/checksums/SecondReader.h"
#include "engine/checksums/Sha256.h"
#include "engine/checksums/SideWork.h"

namespace mervaro {

// Hashes, on a thread of its own, stretches of files that a command has just copied, reading
// them again while they are still in the system's cache, so that hashing runs beside the copy
// instead of after it. The stretches added between two ends of a piece make one digest.
class SideHasher final : public SideWork {
public:
    SideHasher();
    // Waits for the thread, dropping what it has not hashed.
    ~SideHasher() override;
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
    struct Task {
        std::shared_ptr<SecondReader> file;
        std::int64_t offset = 0;
        std::int64_t length = 0;
        bool endsPiece = false;
    };
    // Tasks handed to the thread together, so that small parts cost it one wake-up and one
    // lock between them, not one each.
    struct Batch {
        std::vector<Task> tasks;
        std::int64_t bytes = 0;
    };

    void handOver();
    void work();
    void hash(const Task& task, Sha256& sha, std::vector<std::byte>& buffer);
    void throwFailure();

    // Gathered by the command's thread alone until handed over.
    Batch gathered_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Batch> batches_;
    std::int64_t bytesBehind_ = 0;
    bool closing_ = false;
    std::vector<Sha256Digest> ready_;
    std::exception_ptr failure_;
    std::thread thread_;
};

}  // namespace mervaro

/*
 * Splits a multiply-add over byte ranges shared between the calling thread and helper threads that
 * wait on one condition variable. add publishes a Job and bumps generation_. Each helper wakes
 * once per generation, runs its share if the job has one, and counts unfinished_ down. add
 * meanwhile does share 0 itself and waits for that count to reach zero. The destructor sets
 * closing_ and joins every helper.
 */
#include "engine/recovery/MultiplyAddCrew.h"

#include <algorithm>

#include "engine/recovery/RegionForms.h"

namespace mervaro::galois16 {
namespace {

// Below this many bytes a share is not worth waking a thread for.
constexpr std::size_t kLeastShare = std::size_t{64} << 10;
// Shares start on a multiple of this, so that no vector and no word is cut between threads.
constexpr std::size_t kShareGrain = 256;
// The piece that each destination takes from each source in turn while both stay in the cache.
constexpr std::size_t kPiece = std::size_t{64} << 10;

}  // namespace

MultiplyAddCrew::MultiplyAddCrew() : MultiplyAddCrew(std::thread::hardware_concurrency()) {}

// threads counts the caller, so 4 starts three helpers for shares 1 to 3; 0 or 1 starts none, and
// every add runs on the caller.
MultiplyAddCrew::MultiplyAddCrew(unsigned threads) {
    for (unsigned share = 1; share < threads; ++share)
        helpers_.emplace_back([this, share] { work(share); });
}

MultiplyAddCrew::~MultiplyAddCrew() {
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
    }
    changed_.notify_all();
    for (std::thread& helper : helpers_) helper.join();
}

void MultiplyAddCrew::add(const Source* sources, std::size_t sourceCount,
                          std::uint8_t* const* destinations, std::size_t destinationCount,
                          std::size_t bytes) {
    // One share per 64 KiB, between one and the thread count: with three helpers, 200 KiB gives 3
    // shares and 1 MiB gives 4.
    const std::size_t shares = std::clamp<std::size_t>(bytes / kLeastShare, 1, helpers_.size() + 1);
    const Job job{sources, sourceCount, destinations, destinationCount, bytes, shares};
    // A single share skips the lock and the helpers entirely.
    if (shares == 1) {
        addShare(job, 0);
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        job_ = job;
        // Only helpers count down, so the caller's share 0 is not counted.
        unfinished_ = shares - 1;
        // A new generation wakes every helper, including those whose share this job does not use.
        ++generation_;
    }
    changed_.notify_all();
    addShare(job, 0);
    std::unique_lock lock(mutex_);
    // Holds until every helper has finished its share, so the caller's arrays need last only for
    // this call.
    changed_.wait(lock, [this] { return unfinished_ == 0; });
}

void MultiplyAddCrew::work(std::size_t share) {
    // done holds the last generation seen, so a spurious wake cannot run a job twice.
    std::uint64_t done = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return closing_ || generation_ != done; });
        if (closing_) return;
        done = generation_;
        // A helper beyond this job's share count skips it without touching unfinished_.
        if (share >= job_.shares) continue;
        // Copied under the lock, which is then released so the shares run in parallel.
        const Job job = job_;
        lock.unlock();
        addShare(job, share);
        lock.lock();
        if (--unfinished_ == 0) changed_.notify_all();
    }
}

void MultiplyAddCrew::addShare(const Job& job, std::size_t share) {
    const auto boundary = [&job](std::size_t index) {
        // Boundaries are rounded down to 256 bytes: 1,000,000 bytes in 3 shares split at 333,312
        // and 666,624, and the last share takes the rest.
        return std::min(job.bytes, job.bytes / job.shares * index / kShareGrain * kShareGrain);
    };
    const std::size_t begin = boundary(share);
    const std::size_t end = share + 1 == job.shares ? job.bytes : boundary(share + 1);
    const RegionMultiplyAdd multiplyAdd = fastestRegionMultiplyAdd();
    for (std::size_t at = begin; at < end; at += kPiece) {
        const std::size_t length = std::min(kPiece, end - at);
        // factors[to] picks a source's factor for this destination, so each source must carry
        // destinationCount factors.
        for (std::size_t to = 0; to < job.destinationCount; ++to)
            for (std::size_t from = 0; from < job.sourceCount; ++from)
                multiplyAdd(job.destinations[to] + at, job.sources[from].bytes + at, length,
                            job.sources[from].factors[to]);
    }
}

}  // namespace mervaro::galois16

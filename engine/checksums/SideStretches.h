#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "engine/checksums/SideWork.h"

namespace mervaro {

// What a SideStretches hands the bytes to, on its thread, in the order they were copied.
class StretchTaker {
public:
    virtual ~StretchTaker() = default;
    virtual void take(std::span<const std::byte> bytes) = 0;
    virtual void endPiece() = 0;
};

// Reads again, on a thread of its own, the stretches a command has just copied and hands
// them to a taker: beside the copy, never far behind it, while they are still in the system's
// cache.
class SideStretches final : public SideWork {
public:
    // taker outlives this object, and is used by its thread alone until finish.
    explicit SideStretches(StretchTaker& taker);
    // Waits for the thread, dropping what it has not handed over.
    ~SideStretches() override;
    SideStretches(const SideStretches&) = delete;
    SideStretches& operator=(const SideStretches&) = delete;

    void add(std::shared_ptr<SecondReader> file, std::int64_t offset, std::int64_t length) override;
    void endPiece() override;
    // Waits for every stretch added so far to be taken; throws the failure the thread met.
    void finish();
    // Throws the failure the thread met, if any, without waiting.
    void rethrowFailure();

private:
    struct Task {
        std::shared_ptr<SecondReader> file;
        std::int64_t offset = 0;
        std::int64_t length = 0;
        bool endsPiece = false;
    };
    struct Batch {
        std::vector<Task> tasks;
        std::int64_t bytes = 0;
    };

    void handOver();
    void work();
    void read(const Task& task, std::vector<std::byte>& buffer);
    void throwFailure();

    StretchTaker& taker_;
    Batch gathered_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Batch> batches_;
    std::int64_t bytesBehind_ = 0;
    bool closing_ = false;
    std::exception_ptr failure_;
    std::thread thread_;
};

}  // namespace mervaro

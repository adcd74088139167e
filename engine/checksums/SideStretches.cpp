#include "engine/checksums/SideStretches.h"

#include <algorithm>
#include <utility>

#include "engine/Failure.h"

namespace mervaro {

namespace {

// How far the reading may fall behind the copy: well within the cache of any machine that
// copies a file this size, so the second reading rarely goes to the disk.
constexpr std::int64_t kMostBehind = std::int64_t{256} << 20;
constexpr std::size_t kBlock = std::size_t{1} << 20;
// What is gathered before it is handed to the thread, so that small parts cost it one
// wake-up and one lock between them, not one each.
constexpr std::int64_t kHandOver = std::int64_t{8} << 20;

}  // namespace

SideStretches::SideStretches(StretchTaker& taker) : taker_(taker), thread_([this] { work(); }) {}

SideStretches::~SideStretches() {
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
        batches_.clear();
    }
    changed_.notify_all();
    thread_.join();
}

void SideStretches::add(std::shared_ptr<SecondReader> file, std::int64_t offset,
                        std::int64_t length) {
    if (length <= 0) return;
    gathered_.tasks.push_back({std::move(file), offset, length, false});
    gathered_.bytes += length;
    if (gathered_.bytes >= kHandOver) handOver();
}

void SideStretches::endPiece() { gathered_.tasks.push_back({nullptr, 0, 0, true}); }

void SideStretches::handOver() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return failure_ || bytesBehind_ <= kMostBehind; });
    throwFailure();
    if (gathered_.tasks.empty()) return;
    bytesBehind_ += gathered_.bytes;
    batches_.push_back(std::exchange(gathered_, {}));
    lock.unlock();
    changed_.notify_all();
}

void SideStretches::finish() {
    handOver();
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return failure_ || batches_.empty(); });
    throwFailure();
}

void SideStretches::rethrowFailure() {
    const std::lock_guard lock(mutex_);
    throwFailure();
}

void SideStretches::throwFailure() {
    if (failure_) std::rethrow_exception(failure_);
}

void SideStretches::work() {
    std::vector<std::byte> buffer(kBlock);
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return closing_ || (!batches_.empty() && !failure_); });
        if (closing_) return;
        // The batch stays queued while it is read, so that finish waits for it.
        const Batch batch = batches_.front();
        lock.unlock();
        try {
            for (const Task& task : batch.tasks) {
                if (task.endsPiece)
                    taker_.endPiece();
                else
                    read(task, buffer);
            }
        } catch (...) {
            lock.lock();
            failure_ = std::current_exception();
            changed_.notify_all();
            continue;
        }
        lock.lock();
        if (closing_) return;
        bytesBehind_ -= batch.bytes;
        batches_.pop_front();
        changed_.notify_all();
    }
}

void SideStretches::read(const Task& task, std::vector<std::byte>& buffer) {
    std::int64_t done = 0;
    while (done < task.length) {
        const auto wanted =
            static_cast<std::size_t>(std::min<std::int64_t>(task.length - done, kBlock));
        const std::size_t read =
            task.file->readAt(std::span(buffer).first(wanted), task.offset + done);
        // The copy has just read these bytes: a file that ends before them was cut meanwhile.
        if (read == 0) throw Failure::rule(Operation::read, task.file->path(), Reason::endedEarly);
        taker_.take(std::span(buffer).first(read));
        done += static_cast<std::int64_t>(read);
    }
}

}  // namespace mervaro

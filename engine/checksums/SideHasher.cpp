#include "engine/checksums/SideHasher.h"

#include <algorithm>
#include <utility>

#include "engine/Failure.h"

namespace mervaro {

namespace {

// How far the hashing may fall behind the copy: well within the cache of any machine that
// copies a file this size, so the second reading rarely goes to the disk.
constexpr std::int64_t kMostBehind = std::int64_t{256} << 20;
constexpr std::size_t kBlock = std::size_t{1} << 20;

}  // namespace

SideHasher::SideHasher() : thread_([this] { work(); }) {}

SideHasher::~SideHasher() {
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
        tasks_.clear();
    }
    changed_.notify_all();
    thread_.join();
}

void SideHasher::add(std::shared_ptr<SecondReader> file, std::int64_t offset, std::int64_t length) {
    if (length > 0) push({std::move(file), offset, length, false});
}

void SideHasher::endPiece() { push({nullptr, 0, 0, true}); }

void SideHasher::push(Task task) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return failure_ || bytesBehind_ <= kMostBehind; });
    throwFailure();
    bytesBehind_ += task.length;
    tasks_.push_back(std::move(task));
    lock.unlock();
    changed_.notify_all();
}

std::vector<Sha256Digest> SideHasher::takeReady() {
    const std::lock_guard lock(mutex_);
    throwFailure();
    return std::exchange(ready_, {});
}

std::vector<Sha256Digest> SideHasher::finish() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return failure_ || tasks_.empty(); });
    throwFailure();
    return std::exchange(ready_, {});
}

void SideHasher::throwFailure() {
    if (failure_) std::rethrow_exception(failure_);
}

void SideHasher::work() {
    Sha256 sha;
    std::vector<std::byte> buffer(kBlock);
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return closing_ || (!tasks_.empty() && !failure_); });
        if (closing_) return;
        // The task stays queued while it is hashed, so that finish waits for it.
        const Task task = tasks_.front();
        lock.unlock();
        try {
            hash(task, sha, buffer);
        } catch (...) {
            lock.lock();
            failure_ = std::current_exception();
            changed_.notify_all();
            continue;
        }
        lock.lock();
        if (closing_) return;
        if (task.endsPiece) ready_.push_back(sha.finish());
        bytesBehind_ -= task.length;
        tasks_.pop_front();
        changed_.notify_all();
    }
}

void SideHasher::hash(const Task& task, Sha256& sha, std::vector<std::byte>& buffer) {
    std::int64_t done = 0;
    while (done < task.length) {
        const auto wanted =
            static_cast<std::size_t>(std::min<std::int64_t>(task.length - done, kBlock));
        const std::size_t read =
            task.file->readAt(std::span(buffer).first(wanted), task.offset + done);
        // The copy has just read these bytes: a file that ends before them was cut meanwhile.
        if (read == 0) throw Failure::rule(Operation::read, task.file->path(), Reason::endedEarly);
        sha.add(std::span(buffer).first(read));
        done += static_cast<std::int64_t>(read);
    }
}

}  // namespace mervaro

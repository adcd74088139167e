#include "commands/PieceCopier.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "commands/PieceCopy_linux.h"

namespace mervaro {

namespace {

// A rotating disk seeks between two streams and gains nothing from them. A partition keeps
// the flag with its disk, one folder up; a file system on no block device has none.
bool onRotatingDisk(const BinaryFile& file) {
    const struct stat status = statusOf(file, "size");
    const std::string device = "/sys/dev/block/" + std::to_string(major(status.st_dev)) + ":" +
                               std::to_string(minor(status.st_dev));
    for (const char* flag : {"/queue/rotational", "/../queue/rotational"}) {
        std::ifstream in(device + flag);
        char value = 0;
        if (in >> value) return value == '1';
    }
    return false;
}

// Both threads are busy nearly all the time, each with a part of its own: waiting a moment
// for the other spares the sleep and the wake-up that a blocking wait costs on every part.
void spinUntil(const std::atomic<int>& count) {
    for (int i = 0; i < 2000 && count.load(std::memory_order_acquire) == 0; ++i) {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
}

class LinuxPieceCopier final : public PieceCopier {
public:
    ~LinuxPieceCopier() override {
        if (!thread_.joinable()) return;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return waiting_.empty() && !working_; });
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    std::optional<PieceSource> measure(const BinaryFile& file) override {
        const struct stat status = statusOf(file, "size");
        if (!S_ISREG(status.st_mode) || status.st_size == 0) return std::nullopt;
        return PieceSource{status.st_size, status.st_blocks * 512 < status.st_size};
    }

    bool takesTarget(const BinaryFile& file) override {
        return S_ISREG(statusOf(file, "size").st_mode);
    }

    bool overlapPays(const BinaryFile& target) override {
        if (!here_.throughKernel || here_.throughBuffer) return false;
        if (!rotating_) rotating_ = onRotatingDisk(target);
        return !*rotating_;
    }

    PieceOutcome copy(const Piece& piece) override { return copyPiece(here_, piece); }

    void begin(std::function<PieceOutcome(const SideCopy&)> work) override {
        if (!thread_.joinable()) thread_ = std::thread([this] { serve(); });
        {
            std::lock_guard lock(mutex_);
            waiting_.push_back(std::move(work));
            ++waitingCount_;
        }
        changed_.notify_all();
    }

    PieceOutcome finish() override {
        spinUntil(doneCount_);
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !done_.empty(); });
        PieceOutcome outcome = std::move(done_.front());
        done_.pop_front();
        --doneCount_;
        return outcome;
    }

    void setSize(BinaryFile& target, std::int64_t size) override { setFileSize(target, size); }

private:
    // The second thread: does the work handed to it in turn, until told to stop.
    void serve() {
        const SideCopy copy = [this](const Piece& piece) { return copyPiece(side_, piece); };
        for (;;) {
            spinUntil(waitingCount_);
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return !waiting_.empty() || stopping_; });
            if (waiting_.empty()) return;
            const std::function<PieceOutcome(const SideCopy&)> work = std::move(waiting_.front());
            waiting_.pop_front();
            --waitingCount_;
            working_ = true;
            lock.unlock();
            PieceOutcome outcome = work(copy);
            lock.lock();
            working_ = false;
            done_.push_back(std::move(outcome));
            ++doneCount_;
            changed_.notify_all();
        }
    }

    CopyLane here_;
    CopyLane side_;  // the second thread's alone
    std::optional<bool> rotating_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<PieceOutcome(const SideCopy&)>> waiting_;
    bool working_ = false;
    std::deque<PieceOutcome> done_;
    bool stopping_ = false;
    // The sizes of the queues above, read without the lock while spinning.
    std::atomic<int> waitingCount_{0};
    std::atomic<int> doneCount_{0};
    std::thread thread_;
};

}  // namespace

std::unique_ptr<PieceCopier> PieceCopier::offered() { return std::make_unique<LinuxPieceCopier>(); }

}  // namespace mervaro

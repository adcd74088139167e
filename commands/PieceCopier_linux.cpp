#include "commands/PieceCopier.h"

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "commands/PieceCopy_linux.h"

namespace mervaro {

namespace {

// Below this, a second stream costs more than it saves: small files contend for their
// folder as they are created.
constexpr std::int64_t kOverlapMinimum = std::int64_t{1} << 20;

struct stat statusOf(const BinaryFile& file) {
    struct stat status {};
    if (::fstat(file.descriptor(), &status) != 0)
        throw Failure::fromErrno("size", file.path(), errno);
    return status;
}

// A rotating disk seeks between two streams and gains nothing from them. A partition keeps
// the flag with its disk, one folder up; a file system on no block device has none.
bool onRotatingDisk(const BinaryFile& file) {
    const struct stat status = statusOf(file);
    const std::string device = "/sys/dev/block/" + std::to_string(major(status.st_dev)) + ":" +
                               std::to_string(minor(status.st_dev));
    for (const char* flag : {"/queue/rotational", "/../queue/rotational"}) {
        std::ifstream in(device + flag);
        char value = 0;
        if (in >> value) return value == '1';
    }
    return false;
}

class LinuxPieceCopier final : public PieceCopier {
public:
    ~LinuxPieceCopier() override {
        if (!thread_.joinable()) return;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return !next_; });
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    std::optional<std::int64_t> sourceSize(const BinaryFile& file) override {
        const struct stat status = statusOf(file);
        if (!S_ISREG(status.st_mode) || status.st_size == 0) return std::nullopt;
        return status.st_size;
    }

    bool takesTarget(const BinaryFile& file) override { return S_ISREG(statusOf(file).st_mode); }

    bool overlapPays(const BinaryFile& target, std::int64_t length) override {
        if (length < kOverlapMinimum || !here_.throughKernel || here_.throughBuffer ||
            side_.throughBuffer)
            return false;
        if (!rotating_) rotating_ = onRotatingDisk(target);
        return !*rotating_;
    }

    PieceOutcome copy(const Piece& piece) override { return copyPiece(here_, piece); }

    void begin(const Piece& piece) override {
        if (!thread_.joinable()) thread_ = std::thread([this] { serve(); });
        {
            std::lock_guard lock(mutex_);
            next_ = piece;
            done_.reset();
        }
        changed_.notify_all();
    }

    PieceOutcome finish() override {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return done_.has_value(); });
        PieceOutcome outcome = std::move(*done_);
        done_.reset();
        return outcome;
    }

    void setSize(BinaryFile& target, std::int64_t size) override { setFileSize(target, size); }

private:
    // The second thread: copies each piece handed to it, until told to stop.
    void serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [&] { return next_ || stopping_; });
            if (!next_) return;
            const Piece piece = *next_;
            lock.unlock();
            PieceOutcome outcome = copyPiece(side_, piece);
            lock.lock();
            next_.reset();
            done_ = std::move(outcome);
            changed_.notify_all();
        }
    }

    CopyLane here_;
    CopyLane side_;  // the second thread's, read here only between its pieces
    std::optional<bool> rotating_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Piece> next_;
    std::optional<PieceOutcome> done_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace

std::unique_ptr<PieceCopier> PieceCopier::offered() { return std::make_unique<LinuxPieceCopier>(); }

}  // namespace mervaro

#include "engine/copy/DeviceFlush.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Failure.h"
#include "engine/StopRequest.h"

namespace mervaro {

namespace {

// How often a flush under way looks at a stop request while the disk writes.
constexpr auto kLookEvery = std::chrono::milliseconds(100);

// From this size on, a file is sent on its way to the disk as it is finished, while the
// next is copied, which makes the flush at the end shorter. Files of 64 KB gain nothing
// from it, as the disk then takes them one small write at a time.
constexpr std::int64_t kWriteBehindFrom = std::int64_t{1} << 20;

// A file written is sent to the disk in ranges of this size as the copy goes. Where the disk is
// slower than the copy, starting a range waits until the disk has room for it, which at 5 MB/s
// takes under a second: the copy's progress is told between ranges.
constexpr std::int64_t kWriteBehindEvery = std::int64_t{4} << 20;

// The bytes the flush waits for at a time, and so one step of its progress: a USB stick
// writing 5 MB/s puts them on the device in less than half a second.
constexpr std::int64_t kStep = std::int64_t{2} << 20;

// The most files held open at once to be waited for together.
constexpr std::size_t kMostOpen = 64;

// Flags of sync_file_range that write out a range and return once all of it is on the device.
constexpr unsigned kWriteAndWait =
    SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER;

// A file kept open until the flush: one for each file system written to.
struct Held {
    int fd;
    std::string path;
    std::uint64_t device;
};

// A file written, opened again by its name when its bytes are waited for: a split into
// 64 KB parts writes thousands, more descriptors than a process may keep open.
struct WrittenFile {
    std::string path;
    FileIdentity identity;
    std::int64_t bytes;
};

// A file opened again by its name for the flush, closed once its last range is waited for.
struct Reopened {
    int fd;
    const WrittenFile& file;

    Reopened(int descriptor, const WrittenFile& written) : fd(descriptor), file(written) {}
    ~Reopened() { ::close(fd); }
    Reopened(const Reopened&) = delete;
    Reopened& operator=(const Reopened&) = delete;
};

// The file again by its name, where that still leads to the file written; nothing where it
// does not, and the file is left to the syncfs. A pipe put in its place is not waited on.
// A failure to write the file out that nobody has yet been told of is told to the new
// descriptor too; one told elsewhere, the syncfs's descriptor, kept from before the first
// byte, still hears of.
std::shared_ptr<const Reopened> reopen(const WrittenFile& file) {
    const int fd = ::open(file.path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return nullptr;
    auto reopened = std::make_shared<const Reopened>(fd, file);
    struct stat found {};
    if (::fstat(fd, &found) != 0 ||
        FileIdentity{static_cast<std::uint64_t>(found.st_dev),
                     static_cast<std::uint64_t>(found.st_ino)} != file.identity)
        return nullptr;
    return reopened;
}

// A range of a file under way to the device.
struct Range {
    std::shared_ptr<const Reopened> file;
    std::int64_t offset;
    std::int64_t length;
};

// The flush, on a thread of its own which owns what it needs, so that the command can report
// progress meanwhile and stop without waiting for the disk.
//
// First the files' bytes, range after range in the order they were written, each written out
// and waited for with sync_file_range: what the bar shows is what this command's files have on
// the device, whatever else the machine's disks are writing. Ranges of small files are started
// together and waited for as one step, so that a split into 64 KB parts goes to the disk in
// runs rather than one small write at a time, and its bar moves as each run lands.
//
// Then one syncfs for each file system written: sync_file_range writes neither the folders
// that name the files nor their sizes, nor empties the disk's own cache, which syncfs does, in
// one go, where a flush of each file would commit the journal once per file. A file whose name
// no longer leads to it is counted once the syncfs has returned.
struct Writeout {
    std::vector<WrittenFile> files;
    std::vector<Held> systems;
    std::mutex mutex;
    std::condition_variable changed;
    // The bytes on the device after each step, in order, for the command to tell.
    std::vector<std::int64_t> steps;
    bool finished = false;
    // Set by the command as it stops: the ranges not yet waited for are let be.
    bool abandoned = false;
    std::optional<Failure> failure;

    void run() {
        std::optional<Failure> met = writeFiles();
        for (const Held& held : systems) {
            if (!met && !isAbandoned() && ::syncfs(held.fd) != 0)
                met = Failure::system(Operation::flush, held.path, errno);
            ::close(held.fd);
        }
        const std::lock_guard lock(mutex);
        failure = std::move(met);
        finished = true;
        changed.notify_all();
    }

private:
    bool isAbandoned() {
        const std::lock_guard lock(mutex);
        return abandoned;
    }

    std::optional<Failure> writeFiles() {
        std::vector<Range> batch;
        std::int64_t batched = 0;
        std::int64_t out = 0;
        for (const WrittenFile& file : files) {
            if (isAbandoned()) return std::nullopt;
            const std::shared_ptr<const Reopened> reopened = reopen(file);
            if (!reopened) continue;
            for (std::int64_t offset = 0; offset < file.bytes; offset += kStep) {
                const std::int64_t length = std::min(kStep, file.bytes - offset);
                batch.push_back({reopened, offset, length});
                if (::sync_file_range(reopened->fd, offset, length, SYNC_FILE_RANGE_WRITE) != 0)
                    return Failure::system(Operation::flush, file.path, errno);
                batched += length;
                if (batched < kStep && batch.size() < kMostOpen) continue;
                if (std::optional<Failure> failed = waitFor(batch)) return failed;
                out += std::exchange(batched, 0);
                tell(out);
            }
        }
        if (std::optional<Failure> failed = waitFor(batch)) return failed;
        if (batched > 0) tell(out + batched);
        return std::nullopt;
    }

    // Waits until every range of the batch is on the device, and empties it.
    static std::optional<Failure> waitFor(std::vector<Range>& batch) {
        const std::vector<Range> waited = std::exchange(batch, {});
        for (const Range& range : waited)
            if (::sync_file_range(range.file->fd, range.offset, range.length, kWriteAndWait) != 0)
                return Failure::system(Operation::flush, range.file->file.path, errno);
        return std::nullopt;
    }

    void tell(std::int64_t out) {
        const std::lock_guard lock(mutex);
        steps.push_back(out);
        changed.notify_all();
    }
};

}  // namespace

struct DeviceFlush::Kept {
    std::vector<Held> systems;
    std::vector<WrittenFile> files;
    // Bytes of the file being written already sent on their way to the disk.
    std::int64_t sentBehind = 0;

    ~Kept() {
        for (const Held& held : systems) ::close(held.fd);
    }
};

DeviceFlush::DeviceFlush(bool wanted) : kept_(wanted ? std::make_unique<Kept>() : nullptr) {}

DeviceFlush::~DeviceFlush() = default;

bool DeviceFlush::afterCopy() { return true; }

void DeviceFlush::reached(const BinaryFile& file, const FileStatus& status, std::int64_t bytes) {
    if (!kept_ || !status.regular || bytes - kept_->sentBehind < kWriteBehindEvery) return;
    if (::sync_file_range(file.descriptor(), kept_->sentBehind, bytes - kept_->sentBehind,
                          SYNC_FILE_RANGE_WRITE) != 0)
        throw Failure::system(Operation::flush, file.path(), errno);
    kept_->sentBehind = bytes;
}

void DeviceFlush::written(const BinaryFile& file, const FileStatus& status, std::int64_t bytes) {
    if (!kept_ || !status.positioned) return;
    kept_->sentBehind = 0;
    const int fd = file.descriptor();
    // A disk written as a whole keeps its own cache, which no file system's flush reaches.
    if (!status.regular) {
        if (::fsync(fd) != 0) throw Failure::system(Operation::flush, file.path(), errno);
        return;
    }
    if (bytes >= kWriteBehindFrom && ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE) != 0)
        throw Failure::system(Operation::flush, file.path(), errno);
    if (bytes > 0) kept_->files.push_back({file.path(), status.identity, bytes});
    const std::uint64_t device = status.identity.device;
    if (std::ranges::any_of(kept_->systems,
                            [&](const Held& held) { return held.device == device; }))
        return;
    // Kept from before the file's first byte was written, the descriptor hears of every
    // failure to write out any file of its file system.
    const int kept = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (kept < 0) throw Failure::system(Operation::flush, file.path(), errno);
    kept_->systems.push_back({kept, file.path(), device});
}

void DeviceFlush::finish(Progress& progress, std::int64_t bytes) {
    if (!kept_) return;
    progress.flushed(0, bytes);
    stopIfRequested();
    auto writeout = std::make_shared<Writeout>();
    writeout->files = std::exchange(kept_->files, {});
    writeout->systems = std::exchange(kept_->systems, {});
    std::thread([writeout] { writeout->run(); }).detach();

    std::size_t told = 0;
    // A step that takes the total no further is not told: a bar is only ever moved forward.
    std::int64_t toldBytes = 0;
    std::unique_lock lock(writeout->mutex);
    for (;;) {
        writeout->changed.wait_for(
            lock, kLookEvery, [&] { return writeout->finished || writeout->steps.size() > told; });
        // The disk goes on writing after a stop; the command need not wait for it.
        if (stopRequested()) {
            writeout->abandoned = true;
            throw interrupted();
        }
        if (told < writeout->steps.size()) {
            const std::int64_t out = std::min(bytes, writeout->steps[told++]);
            if (out <= toldBytes) continue;
            toldBytes = out;
            lock.unlock();
            progress.flushed(out, bytes);
            lock.lock();
        } else if (writeout->finished) {
            break;
        }
    }
    if (writeout->failure) throw *writeout->failure;
    lock.unlock();
    if (toldBytes < bytes) progress.flushed(bytes, bytes);
}

}  // namespace mervaro

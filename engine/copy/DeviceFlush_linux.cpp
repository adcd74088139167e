#include "engine/copy/DeviceFlush.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "engine/Failure.h"
#include "engine/StopRequest.h"

namespace mervaro {

namespace {

// How often a flush under way looks how far it has come, and at a stop request.
constexpr auto kLookEvery = std::chrono::milliseconds(100);

// From this size on, a file is sent on its way to the disk as it is finished, while the
// next is copied, which makes the flush at the end shorter. Files of 64 KB gain nothing
// from it, as the disk then takes them one small write at a time.
constexpr std::int64_t kWriteBehindFrom = std::int64_t{1} << 20;

// A file kept open until the flush: one for each file system written to.
struct Held {
    int fd;
    std::string path;
    std::uint64_t device;
};

// The bytes the system still holds in memory to write out, to all its disks: nothing where
// it does not say.
std::optional<std::int64_t> bytesPending() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::int64_t kib = 0;
    std::int64_t total = 0;
    int found = 0;
    while (meminfo >> key >> kib) {
        if (key == "Dirty:" || key == "Writeback:") {
            total += kib * 1024;
            ++found;
        }
        meminfo.ignore(256, '\n');
    }
    if (found < 2) return std::nullopt;
    return total;
}

// One syncfs for each file system written: it writes out every file there, the folders that
// name them included, in one go, where a flush of each file would commit the journal once
// per file. It runs on a thread of its own, which owns what it needs, so that the command
// can report progress meanwhile and stop without waiting for the disk.
struct Writeout {
    std::vector<Held> files;
    std::mutex mutex;
    std::condition_variable ended;
    bool finished = false;
    std::optional<Failure> failure;

    void run() {
        std::optional<Failure> met;
        for (const Held& held : files) {
            if (!met && ::syncfs(held.fd) != 0)
                met = Failure::system(Operation::flush, held.path, errno);
            ::close(held.fd);
        }
        const std::lock_guard lock(mutex);
        failure = std::move(met);
        finished = true;
        ended.notify_all();
    }
};

// How much of the command's bytes are out, judged by how far what the system holds to write
// has fallen since the flush began.
std::int64_t bytesOut(std::int64_t bytes, std::optional<std::int64_t> atStart) {
    if (!atStart || *atStart <= 0) return 0;
    const std::optional<std::int64_t> now = bytesPending();
    if (!now) return 0;
    const double share = static_cast<double>(std::max<std::int64_t>(0, *atStart - *now)) /
                         static_cast<double>(*atStart);
    return std::min(bytes, static_cast<std::int64_t>(share * static_cast<double>(bytes)));
}

}  // namespace

struct DeviceFlush::Kept {
    std::vector<Held> files;

    ~Kept() {
        for (const Held& held : files) ::close(held.fd);
    }
};

DeviceFlush::DeviceFlush(bool wanted) : kept_(wanted ? std::make_unique<Kept>() : nullptr) {}

DeviceFlush::~DeviceFlush() = default;

bool DeviceFlush::afterCopy() { return true; }

void DeviceFlush::written(const BinaryFile& file, const FileStatus& status, std::int64_t bytes) {
    if (!kept_ || !status.positioned) return;
    const int fd = file.descriptor();
    // A disk written as a whole keeps its own cache, which no file system's flush reaches.
    if (!status.regular) {
        if (::fsync(fd) != 0) throw Failure::system(Operation::flush, file.path(), errno);
        return;
    }
    if (bytes >= kWriteBehindFrom && ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE) != 0)
        throw Failure::system(Operation::flush, file.path(), errno);
    const std::uint64_t device = status.identity.device;
    if (std::ranges::any_of(kept_->files, [&](const Held& held) { return held.device == device; }))
        return;
    // Kept from before the file's first byte was written, the descriptor hears of every
    // failure to write it out.
    const int kept = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (kept < 0) throw Failure::system(Operation::flush, file.path(), errno);
    kept_->files.push_back({kept, file.path(), device});
}

void DeviceFlush::finish(Progress& progress, std::int64_t bytes) {
    if (!kept_) return;
    const std::optional<std::int64_t> atStart = bytesPending();
    progress.flushed(0, bytes);
    stopIfRequested();
    auto writeout = std::make_shared<Writeout>();
    writeout->files = std::exchange(kept_->files, {});
    std::thread([writeout] { writeout->run(); }).detach();

    std::int64_t told = 0;
    std::unique_lock lock(writeout->mutex);
    while (!writeout->ended.wait_for(lock, kLookEvery, [&] { return writeout->finished; })) {
        // The disk goes on writing after a stop; the command need not wait for it.
        stopIfRequested();
        const std::int64_t out = bytesOut(bytes, atStart);
        if (out <= told) continue;
        told = out;
        lock.unlock();
        progress.flushed(told, bytes);
        lock.lock();
    }
    if (writeout->failure) throw *writeout->failure;
    lock.unlock();
    progress.flushed(bytes, bytes);
}

}  // namespace mervaro

/*
 * Implements the test helpers for POSIX systems, reading Linux details from /proc and from inode
 * flags. Each helper object sets a condition in its constructor and undoes it in its destructor:
 * permissions and the immutable flag for unreadable and unwritable files, the file size limit with
 * its SIGXFSZ handler, an attached loop device. PipeDrain starts a reader thread that blocks in
 * open until a writer arrives. received, which the destructor also calls, unblocks that open with
 * a brief writer if none came, then joins the thread.
 */
#include "tests/support/TestFiles.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <linux/fs.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "tests/support/SystemCalls_linux.h"

namespace mervaro::test {

namespace {

// Reads the inode flags and sets or clears only the immutable bit, keeping the others; false if
// the file cannot be opened or either ioctl fails, as on a file system without these flags.
bool setImmutable(const std::string& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

}  // namespace

TempDir::TempDir() : TempDir(std::filesystem::temp_directory_path()) {}

TempDir::TempDir(const std::filesystem::path& base) {
    // mkdtemp replaces the six trailing X characters in place and creates the folder, so pattern
    // then holds its real path.
    std::string pattern = (base / "mervaro-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

UnwritableFile::UnwritableFile(std::string path) : path_(std::move(path)) {
    std::filesystem::permissions(path_, std::filesystem::perms::owner_read |
                                            std::filesystem::perms::group_read |
                                            std::filesystem::perms::others_read);
    // Read-only permission does not stop root from writing, so for root the file is also made
    // immutable; immutable_ records whether that took, so the destructor clears the flag only
    // then.
    if (::geteuid() == 0) immutable_ = setImmutable(path_, true);
}

UnwritableFile::~UnwritableFile() {
    if (immutable_) setImmutable(path_, false);
}

LoopDevice::LoopDevice(const std::string& backingFile) {
    // --find picks a free device and --show prints its path. The quotes keep a path with blanks as
    // one argument. Errors are discarded, so a failure leaves path_ empty.
    const std::string command = "losetup --find --show '" + backingFile + "' 2>/dev/null";
    FILE* output = ::popen(command.c_str(), "r");
    if (output == nullptr) return;
    char line[256] = {};
    // Only the first line of output is kept, and its trailing newline is stripped below.
    if (std::fgets(line, sizeof line, output) != nullptr) path_ = line;
    ::pclose(output);
    while (!path_.empty() && path_.back() == '\n') path_.pop_back();
}

LoopDevice::~LoopDevice() {
    // A destructor has no one to tell; a device left attached is freed with the machine.
    if (!path_.empty()) [[maybe_unused]]
        const int status = std::system(("losetup --detach '" + path_ + "'").c_str());
}

bool UnwritableFile::unwritable() const {
    // The check is an actual open for reading and writing: success means the file can still be
    // written.
    const int fd = ::open(path_.c_str(), O_RDWR);
    if (fd >= 0) ::close(fd);
    return fd < 0;
}

UnreadableFile::UnreadableFile(std::string path) : path_(std::move(path)) {
    // Removes every permission bit; root opens the file anyway, and unreadable then reports this.
    std::filesystem::permissions(path_, std::filesystem::perms::none);
}

UnreadableFile::~UnreadableFile() {
    // Restores owner read and write, not the mode the file had before.
    std::filesystem::permissions(
        path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

bool UnreadableFile::unreadable() const {
    const int fd = ::open(path_.c_str(), O_RDONLY);
    if (fd >= 0) ::close(fd);
    return fd < 0;
}

bool symlinksAvailable() { return true; }

bool makeLink(const std::string& target, const std::string& link) {
    return ::symlink(target.c_str(), link.c_str()) == 0;
}

bool makeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

// Scans every thread of the process under /proc. A thread blocked opening a FIFO sleeps in openat
// in the interruptible state 'S'. If the task folder cannot be read, the iterator starts at its
// end and the result is false.
bool waitsInOpen(int process) {
    const std::string tasks =
        "/proc/" + (process == 0 ? std::string("self") : std::to_string(process)) + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        const std::string folder = task.path().string();
        if (systemCallOf(folder) == SYS_openat && stateOf(folder) == 'S') return true;
    }
    return false;
}

// bytes is written only by the thread and read only after join; finished tells received when to
// stop opening the FIFO.
struct PipeDrain::Reading {
    std::thread thread;
    std::string bytes;
    std::atomic<bool> finished = false;
};

PipeDrain::PipeDrain(const TempDir& folder) : name_(folder.file("drained")) {
    made_ = makeFifo(name_);
    if (!made_) return;
    reading_ = std::make_unique<Reading>();
    // The thread uses this, so the destructor joins it through received before reading_ is
    // destroyed.
    reading_->thread = std::thread([this] {
        // Waits for a writer, then reads until it closes the pipe.
        const int fd = ::open(name_.c_str(), O_RDONLY);
        if (fd >= 0) {
            char block[65536];
            ssize_t count;
            // Ends at end of file, once the writer has closed, or on a read error.
            while ((count = ::read(fd, block, sizeof block)) > 0)
                reading_->bytes.append(block, static_cast<std::size_t>(count));
            ::close(fd);
        }
        reading_->finished = true;
    });
}

PipeDrain::~PipeDrain() { received(); }

std::string PipeDrain::received() {
    if (!reading_) return {};
    // After one join the thread is no longer joinable, so a later call, such as the destructor's,
    // returns the bytes already gathered.
    if (!reading_->thread.joinable()) return reading_->bytes;
    // Where no writer came, one comes and goes, which ends the reading; after one that came,
    // it adds nothing.
    while (!reading_->finished) {
        // With O_NONBLOCK this open fails at once while no reader has the FIFO open, instead of
        // waiting. It succeeds once the thread is in its blocking open, and closing it straight
        // away gives that reader end of file with nothing added. Until then the loop yields and
        // retries.
        const int fd = ::open(name_.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            ::close(fd);
            break;
        }
        std::this_thread::yield();
    }
    reading_->thread.join();
    return reading_->bytes;
}

// Fixed texts for ENOENT, EISDIR and ENOSPC; the name does not change the reason on this system.
std::string missingFileReason(const std::string&) { return "No such file or directory"; }

std::string folderReason() { return "Is a directory"; }

std::string diskFullReason() { return "No space left on device"; }

// Empty when /dev/full is missing or this user cannot write to it.
std::string fullDevice() { return ::access("/dev/full", W_OK) == 0 ? "/dev/full" : ""; }

// POSIX names may hold a newline, so this one does.
std::string oddFileName() { return "Часть 1\n.bin"; }

bool FileSizeLimit::supported() { return true; }

// Only the soft limit changes. A value of bytes above the hard limit makes setrlimit fail and the
// constructor throw. With SIGXFSZ ignored, a write past the limit stores less or fails with EFBIG
// instead of ending the process.
FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    previous_ = limit.rlim_cur;
    limit.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("setrlimit failed");
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
}

// The limits are read again so that the hard limit is kept; then the saved soft limit and the
// saved handler are restored.
FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = previous_;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previousHandler_);
}

std::int64_t allocatedBytes(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) throw std::runtime_error("cannot stat " + path);
    // st_blocks counts 512-byte units whatever the file system's block size. A 1 MiB file that is
    // all hole gives 0; one written in full gives its size rounded up to whole blocks.
    return static_cast<std::int64_t>(status.st_blocks) * 512;
}

}  // namespace mervaro::test

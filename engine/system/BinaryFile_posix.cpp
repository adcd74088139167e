/*
 * Carries out BinaryFile's operations on POSIX descriptors. Each opener gets a descriptor from
 * open or fcntl, checks it with fstat where the kind of file matters, and wraps it in a BinaryFile
 * that owns it until close, a move or destruction. System errors become Failure values carrying
 * the operation, the path and errno; checks the system does not make become a rule Reason.
 */
#include "engine/system/BinaryFile.h"

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Failure.h"
#include "engine/system/Interruptible_posix.h"

namespace mervaro {

namespace {

#ifdef O_CLOEXEC
// Where the system offers it, the flag closes every descriptor opened here in programs this
// process starts.
constexpr int kOpenFlags = O_CLOEXEC;
#else
constexpr int kOpenFlags = 0;
#endif

// The descriptor, or -1 with errno telling why.
int openRetrying(const std::string& path, int flags) {
    // 0666 applies only when a file is created, less what the process's umask takes away.
    return retried([&] { return ::open(path.c_str(), flags | kOpenFlags, 0666); });
}

int openChecked(const std::string& path, int flags, Operation operation) {
    const int fd = openRetrying(path, flags);
    if (fd < 0) throw Failure::system(operation, path, errno);
    return fd;
}

// A failed fstat is reported under the caller's operation, so one taken while opening names open
// and one taken for size names size.
struct stat statusOf(int fd, const std::string& path, Operation operation) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) throw Failure::system(operation, path, errno);
    return status;
}

// Only a regular file gets a size. It counts as having holes when its allocated 512-byte blocks
// cover fewer bytes than its size: 8 blocks cover 4096 bytes, under a size of 10000.
FileStatus statusFrom(const struct stat& status) {
    const bool regular = S_ISREG(status.st_mode);
    return {{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)},
            regular || S_ISBLK(status.st_mode),
            regular,
            regular ? std::int64_t{status.st_size} : 0,
            regular && std::int64_t{status.st_blocks} * 512 < status.st_size};
}

// A folder opens for reading here, but reading it fails only once parts have been made.
void refuseFolder(const struct stat& status, const std::string& path) {
    if (S_ISDIR(status.st_mode)) throw Failure::system(Operation::open, path, EISDIR);
}

// Only a regular file or a block device tells its size before it is read.
void refuseUnmeasurable(int fd, const struct stat& status, const std::string& path) {
    refuseFolder(status, path);
    if (!S_ISREG(status.st_mode) && !S_ISBLK(status.st_mode))
        throw Failure::rule(Operation::open, path, Reason::sizeUnknown);
    // Files of /proc and /sys report no size and have content all the same.
    if (S_ISREG(status.st_mode) && status.st_size == 0) {
        // A one-byte pread at offset 0 tells content from a truly empty file without moving the
        // position; a read of 0 lets the empty file pass.
        std::byte probe{};
        const ssize_t read = retried([&] { return ::pread(fd, &probe, 1, 0); });
        if (read < 0) throw Failure::system(Operation::read, path, errno);
        if (read > 0) throw Failure::rule(Operation::open, path, Reason::sizeUnknown);
    }
}

}  // namespace

BinaryFile BinaryFile::openExisting(const std::string& path) {
    FileStatus status;
    return openExisting(path, status);
}

BinaryFile BinaryFile::openExisting(const std::string& path, FileStatus& status) {
    // The descriptor is owned before fstat runs, so a throw from statusOf or refuseFolder still
    // closes it.
    BinaryFile file(openChecked(path, O_RDONLY, Operation::open), path);
    const struct stat looked = statusOf(file.fd_, path, Operation::open);
    refuseFolder(looked, path);
    status = statusFrom(looked);
    return file;
}

BinaryFile BinaryFile::openMeasurable(const std::string& path) {
    // A pipe or terminal on standard input is refused before setPosition, so only a seekable file
    // is rewound.
    if (namesStandardStream(path)) {
        BinaryFile file = standardInput();
        refuseUnmeasurable(file.fd_, statusOf(file.fd_, path, Operation::open), path);
        // Its size is the whole file's, wherever the caller left the file.
        file.setPosition(0);
        return file;
    }
    // Without a writer, opening a pipe would wait for one; it is refused anyway.
    BinaryFile file(openChecked(path, O_RDONLY | O_NONBLOCK, Operation::open), path);
    refuseUnmeasurable(file.fd_, statusOf(file.fd_, path, Operation::open), path);
    // Clearing O_NONBLOCK again makes later reads of the accepted file wait as usual.
    const int flags = ::fcntl(file.fd_, F_GETFL);
    if (flags < 0 || ::fcntl(file.fd_, F_SETFL, flags & ~O_NONBLOCK) != 0)
        throw Failure::system(Operation::open, path, errno);
    return file;
}

BinaryFile BinaryFile::standardInput() {
    // The copy goes to the lowest free descriptor, so closing this BinaryFile leaves the process's
    // own standard input open.
    const int fd = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) throw Failure::system(Operation::open, "-", errno);
    return BinaryFile(fd, "-");
}

BinaryFile BinaryFile::standardOutput() {
    const int fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) throw Failure::system(Operation::create, "-", errno);
    return BinaryFile(fd, "-");
}

BinaryFile BinaryFile::create(const std::string& path) {
    if (namesStandardStream(path)) return standardOutput();
    return BinaryFile(openChecked(path, O_WRONLY | O_CREAT | O_TRUNC, Operation::create), path);
}

std::optional<BinaryFile> BinaryFile::createNew(const std::string& path) {
    const int fd = openRetrying(path, O_WRONLY | O_CREAT | O_EXCL);
    // With O_EXCL, anything under the name fails with EEXIST, even a link that leads nowhere, so
    // only EEXIST means taken.
    if (fd < 0 && errno == EEXIST) return std::nullopt;
    if (fd < 0) throw Failure::system(Operation::create, path, errno);
    return BinaryFile(fd, path);
}

BinaryFile BinaryFile::openForOverwrite(const std::string& path) {
    if (std::optional<BinaryFile> made = createNew(path)) return std::move(*made);
    return openForWriting(path);
}

BinaryFile BinaryFile::openForWriting(const std::string& path) {
    // Without O_CREAT, so that a link whose file is not there makes none.
    const int fd = openRetrying(path, O_WRONLY);
    if (fd >= 0) return BinaryFile(fd, path);
    // errno is saved before isLink, whose lstat may overwrite it.
    const int error = errno;
    if (error == ENOENT && isLink(path))
        throw Failure::rule(Operation::create, path, Reason::danglingLink);
    throw Failure::system(Operation::create, path, error);
}

std::string BinaryFile::finalPath() const {
    // realpath mallocs its answer where given no buffer, whatever the path's length.
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path_.c_str(), nullptr),
                                                               &std::free);
    // The unique_ptr frees realpath's buffer after its text is copied into the returned string.
    if (!resolved) throw Failure::system(Operation::identify, path_, errno);
    return resolved.get();
}

BinaryFile::BinaryFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

BinaryFile::BinaryFile(BinaryFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

BinaryFile& BinaryFile::operator=(BinaryFile&& other) noexcept {
    if (this != &other) {
        // The other is left holding -1, so its destructor closes nothing.
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

BinaryFile::~BinaryFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::size_t BinaryFile::readBlock(std::span<std::byte> buffer) {
    const ssize_t count = retried([&] { return ::read(fd_, buffer.data(), buffer.size()); });
    if (count < 0) throw Failure::system(Operation::read, path_, errno);
    return static_cast<std::size_t>(count);
}

std::size_t BinaryFile::writeBlockReporting(std::span<const std::byte> data) {
    const ssize_t count = retried([&] { return ::write(fd_, data.data(), data.size()); });
    if (count < 0) throw Failure::system(Operation::write, path_, errno);
    return static_cast<std::size_t>(count);
}

std::int64_t BinaryFile::size() const {
    const struct stat status = statusOf(fd_, path_, Operation::size);
    if (S_ISREG(status.st_mode)) return status.st_size;
    if (!S_ISBLK(status.st_mode)) throw Failure::rule(Operation::size, path_, Reason::sizeUnknown);
    // A block device reports no size of its own; its end is its size.
    const off_t here = ::lseek(fd_, 0, SEEK_CUR);
    const off_t end = here < 0 ? -1 : ::lseek(fd_, 0, SEEK_END);
    if (end < 0 || ::lseek(fd_, here, SEEK_SET) < 0)
        throw Failure::system(Operation::size, path_, errno);
    return end;
}

FileStatus BinaryFile::status() const {
    return statusFrom(statusOf(fd_, path_, Operation::identify));
}

void BinaryFile::setPosition(std::int64_t offset) {
    if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0)
        throw Failure::system(Operation::setPosition, path_, errno);
}

void BinaryFile::setSize(std::int64_t size) {
    const int result = retried([&] { return ::ftruncate(fd_, static_cast<off_t>(size)); });
    if (result != 0) throw Failure::system(Operation::setSize, path_, errno);
}

void BinaryFile::close() {
    // fd_ is cleared first, so the destructor never closes the descriptor a second time.
    const int fd = std::exchange(fd_, -1);
    // The descriptor is gone after close() even when it reports an error, so no retry.
    if (::close(fd) != 0) throw Failure::system(Operation::close, path_, errno);
}

}  // namespace mervaro

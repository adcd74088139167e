#include "commands/RangeCopier.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>

#include <unistd.h>

#include "commands/Failure.h"
#include "commands/Interruptible_posix.h"

namespace mervaro {

namespace {

// Well under 2 GiB, which some kernels cut a single copy call to.
constexpr std::int64_t kKernelChunk = std::int64_t{512} << 20;
constexpr std::size_t kBufferSize = std::size_t{1} << 20;

// Whether copy_file_range failed only because the kernel or one of the file systems does not
// offer the copy for this pair of files, so that a copy through a buffer will do.
bool kernelCopyNotOffered(int error) {
    switch (error) {
        case ENOSYS:
        case EXDEV:
        case EINVAL:
        case EOPNOTSUPP:
        case EBADF:
        case EPERM:
            return true;
        default:
            return false;
    }
}

// Where the data or the hole that the file holds at an offset ends, or nothing when the file
// ends there. A file system that cannot tell is taken to hold data throughout.
std::optional<std::int64_t> seek(const BinaryFile& file, std::int64_t offset, int whence) {
    const off_t found = ::lseek(file.descriptor(), offset, whence);
    if (found >= 0) return found;
    if (errno == ENXIO) return std::nullopt;
    if (errno == EINVAL)
        return whence == SEEK_HOLE ? std::numeric_limits<std::int64_t>::max() : offset;
    throw Failure::fromErrno("read", file.path(), errno);
}

bool within(std::int64_t at, std::int64_t start, std::int64_t end) {
    return at >= start && at < end;
}

}  // namespace

std::int64_t RangeCopier::copy(const End& from, const End& to, std::int64_t length) {
    std::int64_t fromAt = from.offset.value_or(0);
    std::int64_t toAt = to.offset.value_or(0);
    // A device or a pipe has no holes: the source's zeros are written as they are read.
    if (!from.status.mayHoldHoles || !from.positioned() || !to.status.regular || !to.positioned())
        return copyData(from, to, fromAt, toAt, length);

    if (seen_.identity != from.status.identity) seen_ = Seen{from.status.identity, {}, {}};
    std::int64_t copied = 0;
    bool endsInHole = false;
    while (copied < length) {
        bool hole = false;
        std::int64_t stretchEnd = 0;
        if (within(fromAt, seen_.data.start, seen_.data.end)) {
            stretchEnd = seen_.data.end;
        } else if (within(fromAt, seen_.hole.start, seen_.hole.end)) {
            hole = true;
            stretchEnd = seen_.hole.end;
        } else {
            const std::optional<std::int64_t> holeStart = seek(from.file, fromAt, SEEK_HOLE);
            if (!holeStart) break;
            if (*holeStart > fromAt) {
                seen_.data = {fromAt, *holeStart};
                stretchEnd = *holeStart;
            } else {
                // No data after the hole means the hole runs to the file's end.
                const std::optional<std::int64_t> dataStart = seek(from.file, fromAt, SEEK_DATA);
                stretchEnd = dataStart ? *dataStart : from.file.status().size;
                if (stretchEnd <= fromAt) break;
                seen_.hole = {fromAt, stretchEnd};
                hole = true;
            }
        }
        const std::int64_t wanted = std::min(stretchEnd - fromAt, length - copied);
        if (hole) {
            fromAt += wanted;
            toAt += wanted;
            copied += wanted;
            endsInHole = true;
            continue;
        }
        const std::int64_t moved = copyData(from, to, fromAt, toAt, wanted);
        copied += moved;
        endsInHole = false;
        if (moved < wanted) break;
    }
    if (endsInHole) to.file.setSize(toAt);
    return copied;
}

std::int64_t RangeCopier::copyData(const End& from, const End& to, std::int64_t& fromAt,
                                   std::int64_t& toAt, std::int64_t count) {
    std::int64_t copied = 0;
    // The kernel copies between regular files and takes a target's own position where the
    // copy has none.
    while (from.positioned() && (to.positioned() || to.status.regular) && copied < count) {
        off_t fromOffset = fromAt;
        off_t toOffset = toAt;
        const auto chunk = static_cast<std::size_t>(std::min(count - copied, kKernelChunk));
        const ssize_t moved =
            ::copy_file_range(from.file.descriptor(), &fromOffset, to.file.descriptor(),
                              to.positioned() ? &toOffset : nullptr, chunk, 0);
        if (moved > 0) {
            fromAt += moved;
            toAt += moved;
            copied += moved;
            continue;
        }
        // An end the kernel reports may not be the file's (files of /proc report one at
        // once): a plain read has the last word.
        if (moved == 0 || kernelCopyNotOffered(errno)) break;
        if (retryAfter(errno)) continue;
        throw Failure::fromErrno("copy from " + quoted(from.file.path()) + " to", to.file.path(),
                                 errno);
    }
    return copied + copyThroughBuffer(from, to, fromAt, toAt, count - copied);
}

std::int64_t RangeCopier::copyThroughBuffer(const End& from, const End& to, std::int64_t& fromAt,
                                            std::int64_t& toAt, std::int64_t count) {
    if (count == 0) return 0;
    buffer_.resize(kBufferSize);
    std::int64_t copied = 0;
    while (copied < count) {
        const auto wanted = static_cast<std::size_t>(
            std::min<std::int64_t>(count - copied, static_cast<std::int64_t>(kBufferSize)));
        ssize_t read;
        do {
            read = from.positioned()
                       ? ::pread(from.file.descriptor(), buffer_.data(), wanted, fromAt)
                       : ::read(from.file.descriptor(), buffer_.data(), wanted);
        } while (read < 0 && retryAfter(errno));
        if (read < 0) throw Failure::fromErrno("read", from.file.path(), errno);
        if (read == 0) break;
        for (ssize_t written = 0; written < read;) {
            const auto left = static_cast<std::size_t>(read - written);
            const ssize_t stored =
                to.positioned()
                    ? ::pwrite(to.file.descriptor(), buffer_.data() + written, left, toAt)
                    : ::write(to.file.descriptor(), buffer_.data() + written, left);
            if (stored < 0 && retryAfter(errno)) continue;
            if (stored < 0) throw Failure::fromErrno("write", to.file.path(), errno);
            if (stored == 0) throw Failure("write", to.file.path(), "no bytes could be stored");
            written += stored;
            toAt += stored;
        }
        fromAt += read;
        copied += read;
    }
    return copied;
}

}  // namespace mervaro

#include "engine/copy/RangeCopier.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>
#include <vector>

#include <unistd.h>

#include "engine/Failure.h"
#include "engine/copy/BufferCopy.h"
#include "engine/system/Interruptible_posix.h"

namespace mervaro {

namespace {

// Well under 2 GiB, which some kernels cut a single copy call to.
constexpr std::int64_t kKernelChunk = std::int64_t{512} << 20;

// How a pair of files is copied, as their status tells once for the whole copy.
enum class CopyMode {
    // A pipe or a terminal at either end, or a device as the target: read and written in
    // turn.
    buffer,
    // A source read at offsets into a regular file or a device at offsets: inside the
    // kernel, through the buffer where the kernel declines the pair.
    kernel,
    // As kernel, from a source that may hold holes into a regular file that keeps them.
    holesKept,
};

CopyMode copyModeFor(const RangeCopier::End& from, const RangeCopier::End& to) {
    // The kernel takes a target's own position where the copy has none.
    if (!from.positioned() || !(to.positioned() || to.status.regular)) return CopyMode::buffer;
    // A device or a pipe has no holes: the source's zeros are written as they are read.
    if (from.status.mayHoldHoles && to.status.regular && to.positioned())
        return CopyMode::holesKept;
    return CopyMode::kernel;
}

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
    throw Failure::system(Operation::read, file.path(), errno);
}

bool within(std::int64_t at, std::int64_t start, std::int64_t end) {
    return at >= start && at < end;
}

struct Region {
    std::int64_t start = 0;
    std::int64_t end = 0;
};

}  // namespace

struct RangeCopier::Kept {
    std::vector<std::byte> buffer;
    // The source whose holes the regions below describe.
    FileIdentity source{};
    Region data;
    Region hole;

    std::int64_t inKernel(const End& from, const End& to, std::int64_t& fromAt, std::int64_t& toAt,
                          std::int64_t count);
    std::int64_t keepingHoles(const End& from, const End& to, std::int64_t& fromAt,
                              std::int64_t& toAt, std::int64_t count);
};

RangeCopier::RangeCopier() : kept_(std::make_unique<Kept>()) {}

RangeCopier::~RangeCopier() = default;

std::int64_t RangeCopier::copy(const End& from, const End& to, std::int64_t length) {
    std::int64_t fromAt = from.offset.value_or(0);
    std::int64_t toAt = to.offset.value_or(0);
    switch (copyModeFor(from, to)) {
        case CopyMode::buffer:
            break;
        case CopyMode::kernel:
            return kept_->inKernel(from, to, fromAt, toAt, length);
        case CopyMode::holesKept:
            return kept_->keepingHoles(from, to, fromAt, toAt, length);
    }
    return copyThroughBuffer(kept_->buffer, from, to, fromAt, toAt, length);
}

std::int64_t RangeCopier::Kept::inKernel(const End& from, const End& to, std::int64_t& fromAt,
                                         std::int64_t& toAt, std::int64_t count) {
    std::int64_t copied = 0;
    while (copied < count) {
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
        // The kernel does not say which end failed; the target is the one being written.
        throw Failure::system(Operation::write, to.file.path(), errno);
    }
    return copied + copyThroughBuffer(buffer, from, to, fromAt, toAt, count - copied);
}

std::int64_t RangeCopier::Kept::keepingHoles(const End& from, const End& to, std::int64_t& fromAt,
                                             std::int64_t& toAt, std::int64_t count) {
    if (source != from.status.identity) {
        source = from.status.identity;
        data = {};
        hole = {};
    }
    std::int64_t copied = 0;
    bool endsInHole = false;
    while (copied < count) {
        bool inHole = false;
        std::int64_t stretchEnd = 0;
        if (within(fromAt, data.start, data.end)) {
            stretchEnd = data.end;
        } else if (within(fromAt, hole.start, hole.end)) {
            inHole = true;
            stretchEnd = hole.end;
        } else {
            const std::optional<std::int64_t> holeStart = seek(from.file, fromAt, SEEK_HOLE);
            if (!holeStart) break;
            if (*holeStart > fromAt) {
                data = {fromAt, *holeStart};
                stretchEnd = *holeStart;
            } else {
                // No data after the hole means the hole runs to the file's end.
                const std::optional<std::int64_t> dataStart = seek(from.file, fromAt, SEEK_DATA);
                stretchEnd = dataStart ? *dataStart : from.file.status().size;
                if (stretchEnd <= fromAt) break;
                hole = {fromAt, stretchEnd};
                inHole = true;
            }
        }
        const std::int64_t wanted = std::min(stretchEnd - fromAt, count - copied);
        if (inHole) {
            fromAt += wanted;
            toAt += wanted;
            copied += wanted;
            endsInHole = true;
            continue;
        }
        const std::int64_t moved = inKernel(from, to, fromAt, toAt, wanted);
        copied += moved;
        endsInHole = false;
        if (moved < wanted) break;
    }
    if (endsInHole) to.file.setSize(toAt);
    return copied;
}

}  // namespace mervaro

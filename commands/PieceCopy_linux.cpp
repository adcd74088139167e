#include "commands/PieceCopy_linux.h"

#include <algorithm>
#include <cerrno>
#include <limits>

#include <sys/stat.h>
#include <unistd.h>

#include "commands/KernelCopyOffered_linux.h"

namespace mervaro {

namespace {

// Well under 2 GiB, which some kernels cut a single copy call to.
constexpr std::int64_t kKernelChunk = std::int64_t{512} << 20;
constexpr std::size_t kBufferSize = std::size_t{1} << 20;

// Through the lane's buffer, at the given offsets; returns the count, fewer at the source's end.
std::int64_t copyThroughBuffer(CopyLane& lane, const Piece& piece, off_t& from, off_t& to,
                               std::int64_t count) {
    lane.throughBuffer = true;
    lane.buffer.resize(kBufferSize);
    std::int64_t copied = 0;
    while (copied < count) {
        const auto wanted = static_cast<std::size_t>(
            std::min<std::int64_t>(count - copied, static_cast<std::int64_t>(kBufferSize)));
        ssize_t read;
        do {
            read = ::pread(piece.from->descriptor(), lane.buffer.data(), wanted, from);
        } while (read < 0 && errno == EINTR);
        if (read < 0) throw Failure::fromErrno("read", piece.from->path(), errno);
        if (read == 0) break;
        for (ssize_t written = 0; written < read;) {
            const ssize_t stored = ::pwrite(piece.to->descriptor(), lane.buffer.data() + written,
                                            static_cast<std::size_t>(read - written), to);
            if (stored < 0 && errno == EINTR) continue;
            if (stored < 0) throw Failure::fromErrno("write", piece.to->path(), errno);
            if (stored == 0) throw Failure("write", piece.to->path(), "no bytes could be stored");
            written += stored;
            to += stored;
        }
        from += read;
        copied += read;
    }
    return copied;
}

// Copies count bytes of data; returns the count, fewer at the source's end.
std::int64_t copyData(CopyLane& lane, const Piece& piece, off_t& from, off_t& to,
                      std::int64_t count) {
    std::int64_t copied = 0;
    while (copied < count) {
        const auto chunk = static_cast<std::size_t>(std::min(count - copied, kKernelChunk));
        const ssize_t moved = ::copy_file_range(piece.from->descriptor(), &from,
                                                piece.to->descriptor(), &to, chunk, 0);
        if (moved > 0) {
            lane.throughKernel = true;
            copied += moved;
            continue;
        }
        if (moved == 0) break;
        if (errno == EINTR) continue;
        if (kernelCopyNotOffered(errno))
            return copied + copyThroughBuffer(lane, piece, from, to, count - copied);
        throw Failure::fromErrno("copy from " + quoted(piece.from->path()) + " to",
                                 piece.to->path(), errno);
    }
    return copied;
}

// Where the data or the hole that the source holds at an offset ends, or nothing when the
// source ends there. A file system that cannot tell is taken to hold data throughout.
std::optional<off_t> seek(const BinaryFile& file, off_t offset, int whence) {
    const off_t found = ::lseek(file.descriptor(), offset, whence);
    if (found >= 0) return found;
    if (errno == ENXIO) return std::nullopt;
    if (errno == EINVAL) return whence == SEEK_HOLE ? std::numeric_limits<off_t>::max() : offset;
    throw Failure::fromErrno("read", file.path(), errno);
}

}  // namespace

PieceOutcome copyPiece(CopyLane& lane, const Piece& piece) {
    PieceOutcome outcome;
    off_t from = piece.fromOffset;
    // Every byte stored or skipped as a hole moves this on: it tells how far the copy got,
    // also when it fails.
    off_t to = piece.toOffset;
    try {
        const off_t end = piece.fromOffset + piece.length;
        std::optional<bool> keepsHoles;
        bool endsInHole = false;
        while (from < end) {
            const std::optional<off_t> holeStart =
                piece.sourceMayHoldHoles ? seek(*piece.from, from, SEEK_HOLE) : end;
            if (!holeStart) break;
            off_t dataEnd = std::min(*holeStart, end);
            if (dataEnd == from) {
                // No data after the hole means the hole runs to the source's end.
                const std::optional<off_t> dataStart = seek(*piece.from, from, SEEK_DATA);
                const off_t holeEnd =
                    std::min(dataStart ? *dataStart : statusOf(*piece.from, "read").st_size, end);
                if (holeEnd <= from) break;
                if (!keepsHoles) keepsHoles = S_ISREG(statusOf(*piece.to, "write").st_mode);
                if (*keepsHoles) {
                    to += holeEnd - from;
                    from = holeEnd;
                    endsInHole = true;
                    continue;
                }
                // A device or a pipe has no holes: its zeros are written as they are read.
                dataEnd = holeEnd;
            }
            const std::int64_t wanted = dataEnd - from;
            const std::int64_t copied = copyData(lane, piece, from, to, wanted);
            endsInHole = false;
            if (copied < wanted) break;
        }
        if (endsInHole && piece.targetIsPiece) setFileSize(*piece.to, to);
    } catch (const Failure& failure) {
        outcome.failure = failure;
    }
    outcome.copied = to - piece.toOffset;
    return outcome;
}

struct stat statusOf(const BinaryFile& file, const char* operation) {
    struct stat status {};
    if (::fstat(file.descriptor(), &status) != 0)
        throw Failure::fromErrno(operation, file.path(), errno);
    return status;
}

void setFileSize(BinaryFile& file, std::int64_t size) {
    int result;
    do {
        result = ::ftruncate(file.descriptor(), static_cast<off_t>(size));
    } while (result != 0 && errno == EINTR);
    if (result != 0) throw Failure::fromErrno("set the size of", file.path(), errno);
}

}  // namespace mervaro

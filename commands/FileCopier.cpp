#include "commands/FileCopier.h"

#include <algorithm>
#include <limits>

#include "commands/KernelCopy.h"

namespace mervaro {

namespace {

// Well under 2 GiB, which some kernels cut a single copy call to.
constexpr std::int64_t kKernelChunk = std::int64_t{512} << 20;
constexpr std::size_t kBufferSize = std::size_t{1} << 20;

}  // namespace

std::int64_t FileCopier::copy(BinaryFile& from, BinaryFile& to, std::int64_t count) {
    std::int64_t copied = 0;
    while (copied < count) {
        const auto chunk = static_cast<std::size_t>(std::min(count - copied, kKernelChunk));
        const std::optional<std::size_t> moved = kernelCopy(from, to, chunk);
        if (!moved) return copied + copyThroughBuffer(from, to, count - copied);
        if (*moved == 0) {
            // Some file systems report an end at once for files they cannot copy this way
            // (such as those of /proc): then a plain read has the last word.
            return copied == 0 ? copyThroughBuffer(from, to, count) : copied;
        }
        copied += static_cast<std::int64_t>(*moved);
    }
    return copied;
}

std::int64_t FileCopier::copyToEnd(BinaryFile& from, BinaryFile& to) {
    return copy(from, to, std::numeric_limits<std::int64_t>::max());
}

std::int64_t FileCopier::copyThroughBuffer(BinaryFile& from, BinaryFile& to, std::int64_t count) {
    buffer_.resize(kBufferSize);
    std::int64_t copied = 0;
    while (copied < count) {
        const auto wanted = static_cast<std::size_t>(
            std::min<std::int64_t>(count - copied, static_cast<std::int64_t>(buffer_.size())));
        const std::size_t read = from.readBlock(std::span(buffer_).first(wanted));
        if (read == 0) break;
        to.writeBlock(std::span(buffer_).first(read));
        copied += static_cast<std::int64_t>(read);
    }
    return copied;
}

}  // namespace mervaro

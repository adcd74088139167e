/*
 * Copies bytes from one open file to another through a reused one-mebibyte buffer, a slice at a
 * time, writing each slice before the next read and moving both offsets on by the total copied,
 * including when the source ends early.
 */
#include "engine/copy/BufferCopy.h"

#include <algorithm>
#include <span>

namespace mervaro {

namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 20;

}  // namespace

std::int64_t copyThroughBuffer(std::vector<std::byte>& buffer, const RangeCopier::End& from,
                               const RangeCopier::End& to, std::int64_t& fromAt, std::int64_t& toAt,
                               std::int64_t count) {
    // A zero count returns before the buffer is sized or either file is placed.
    if (count == 0) return 0;
    buffer.resize(kBufferSize);
    // Once placed, each file's own position follows the bytes read and written.
    if (from.positioned()) from.file.setPosition(fromAt);
    if (to.positioned()) to.file.setPosition(toAt);
    std::int64_t copied = 0;
    while (copied < count) {
        // Each slice is capped at 1 MiB: for a count of 2.5 MiB the loop asks for 1, 1, then 0.5
        // MiB, and asks again after any short read.
        const auto wanted = static_cast<std::size_t>(
            std::min<std::int64_t>(count - copied, static_cast<std::int64_t>(kBufferSize)));
        const std::size_t read = from.file.readBlock(std::span(buffer).first(wanted));
        if (read == 0) break;
        to.file.writeBlock(std::span(buffer).first(read));
        copied += static_cast<std::int64_t>(read);
    }
    fromAt += copied;
    toAt += copied;
    return copied;
}

}  // namespace mervaro

/*
 * Copies a range between two open files by reading blocks of up to 1 MiB into the copier's buffer
 * and writing each block to the target. copy starts each end at its given offset, or 0 where it
 * has none, and hands the whole length to copyThroughBuffer, which also moves both offsets on by
 * what was copied.
 */
#include "commands/RangeCopier.h"

#include <algorithm>
#include <span>

namespace mervaro {

namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 20;

}  // namespace

// Windows copies every byte through the buffer: holes are not looked for, so none are kept.
std::int64_t RangeCopier::copy(const End& from, const End& to, std::int64_t length) {
    std::int64_t fromAt = from.offset.value_or(0);
    std::int64_t toAt = to.offset.value_or(0);
    return copyThroughBuffer(from, to, fromAt, toAt, length);
}

std::int64_t RangeCopier::copyThroughBuffer(const End& from, const End& to, std::int64_t& fromAt,
                                            std::int64_t& toAt, std::int64_t count) {
    if (count == 0) return 0;
    buffer_.resize(kBufferSize);
    // Each end with an offset is moved there once, before the loop; an end without one is read or
    // written wherever its file already stands.
    if (from.positioned()) from.file.setPosition(fromAt);
    if (to.positioned()) to.file.setPosition(toAt);
    std::int64_t copied = 0;
    while (copied < count) {
        const auto wanted = static_cast<std::size_t>(
            std::min<std::int64_t>(count - copied, static_cast<std::int64_t>(kBufferSize)));
        const std::size_t read = from.file.readBlock(std::span(buffer_).first(wanted));
        // A read of 0 ends the copy early, so the count returned is less than asked and the caller
        // can tell the source ended first.
        if (read == 0) break;
        to.file.writeBlock(std::span(buffer_).first(read));
        copied += static_cast<std::int64_t>(read);
    }
    // Both offsets move by the bytes read, each whole block going to writeBlock: a 3 MiB request
    // from a source that ends after 2.5 MiB returns 2.5 MiB and advances both by that.
    fromAt += copied;
    toAt += copied;
    return copied;
}

}  // namespace mervaro

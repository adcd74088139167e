/*
 * Routes each part's bytes to the encoder's input slices; endPiece moves on to the next part and
 * restarts its offset at zero.
 */
#include "engine/recovery/EncoderFeed.h"

#include <algorithm>

namespace mervaro {

void EncoderFeed::take(std::span<const std::byte> bytes) {
    while (!bytes.empty()) {
        const std::uint64_t within = offset_ % plan_.sliceSize;
        // A run never crosses a slice: with slices of 100 bytes, 150 bytes from offset 60 go as 40
        // into slice 0 at 60, 100 into slice 1 and 10 into slice 2.
        const auto count = static_cast<std::size_t>(
            std::min<std::uint64_t>(bytes.size(), plan_.sliceSize - within));
        const auto slice = static_cast<std::uint32_t>(offset_ / plan_.sliceSize);
        encoder_.add(firstSlices_[static_cast<std::size_t>(part_)] + slice, within,
                     bytes.first(count));
        offset_ += count;
        bytes = bytes.subspan(count);
    }
}

void EncoderFeed::endPiece() {
    ++part_;
    offset_ = 0;
}

}  // namespace mervaro

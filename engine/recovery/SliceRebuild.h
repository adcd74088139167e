#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "engine/recovery/RepairMatrix.h"

namespace mervaro {

// Where the bytes of a repair come from and go to, a stretch of one slice at a time. The
// reads fill the whole span, zeros past the end of a file's last slice.
struct SliceStreams {
    // Input slice by its index in the recovery set.
    std::function<void(std::uint32_t slice, std::int64_t offset, std::span<std::uint8_t> into)>
        input;
    // Recovery slice by its index in the exponents given to the solver.
    std::function<void(std::size_t recovery, std::int64_t offset, std::span<std::uint8_t> into)>
        recovery;
    // Missing slice by its index among the missing ones.
    std::function<void(std::size_t missing, std::int64_t offset,
                       std::span<const std::uint8_t> bytes)>
        rebuilt;
};

// Rebuilds the missing input slices, slice size bytes each, as matrix gives them from the
// recovery slices it takes and every present input slice, a stretch of each at a time so that
// memory holds a few stretches whatever the slice size. Throws what the streams throw.
void rebuildSlices(const RepairMatrix& matrix, std::span<const std::uint32_t> missing,
                   std::span<const std::uint32_t> present, std::span<const std::uint32_t> exponents,
                   std::int64_t sliceSize, const SliceStreams& streams);

}  // namespace mervaro

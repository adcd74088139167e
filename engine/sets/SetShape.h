#pragma once

#include <cstddef>
#include <cstdint>

namespace mervaro {

// The shape a split gives its set: every part but the last holds the part size, the last no
// more than that.

// The parts a source of this size makes: an empty source still makes one, empty part.
std::int64_t partCount(std::int64_t sourceSize, std::int64_t partSize);

// The part size that cuts a source of this size into count parts, or as few as a size of
// whole bytes allows: its share, rounded up. Nothing to share makes parts of 0 bytes.
std::int64_t partShare(std::int64_t sourceSize, std::int64_t count);

// Whether part index (from 0) of count has the size its place gives in a set whose whole parts
// hold full bytes.
bool fitsItsPlace(std::int64_t size, std::int64_t full, std::size_t index, std::size_t count);

}  // namespace mervaro

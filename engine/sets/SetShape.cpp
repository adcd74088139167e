/*
 * Computes the sizes a split gives its parts, rounding up so that the last part takes what is
 * left.
 */
#include "engine/sets/SetShape.h"

namespace mervaro {

std::int64_t partCount(std::int64_t sourceSize, std::int64_t partSize) {
    if (sourceSize == 0) return 1;
    // 10 bytes in parts of 4 make 3 parts: 4, 4 and 2.
    return sourceSize / partSize + (sourceSize % partSize > 0 ? 1 : 0);
}

std::int64_t partShare(std::int64_t sourceSize, std::int64_t count) {
    return sourceSize / count + (sourceSize % count > 0 ? 1 : 0);
}

bool fitsItsPlace(std::int64_t size, std::int64_t full, std::size_t index, std::size_t count) {
    return index + 1 == count ? size <= full : size == full;
}

}  // namespace mervaro

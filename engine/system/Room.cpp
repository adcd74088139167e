// The parts of Room that every system shares.

#include "engine/system/Room.h"

#include <algorithm>
#include <limits>

namespace mervaro {

std::optional<std::int64_t> freeBytesOf(std::uint64_t blocks, std::uint64_t available,
                                        std::uint64_t blockSize) {
    // No blocks at all means the system gives no size, so room is unknown rather than zero.
    if (blocks == 0) return std::nullopt;
    constexpr auto kMost = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // Checked before multiplying to avoid overflow: for example, 2^60 available blocks of 16 bytes
    // exceeds kMost/16 and returns the largest int64.
    if (blockSize != 0 && available > kMost / blockSize)
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(std::min(available * blockSize, kMost));
}

}  // namespace mervaro

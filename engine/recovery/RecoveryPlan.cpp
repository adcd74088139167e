#include "engine/recovery/RecoveryPlan.h"

#include <algorithm>

#include "engine/recovery/RecoverySet.h"

namespace mervaro {

std::int64_t RecoveryPlan::partLength(std::int64_t index) const {
    return std::min(partSize, sourceSize - index * partSize);
}

std::uint32_t RecoveryPlan::sliceCount(std::int64_t index) const {
    const auto length = static_cast<std::uint64_t>(partLength(index));
    return static_cast<std::uint32_t>((length + sliceSize - 1) / sliceSize);
}

std::optional<RecoveryPlan> recoveryPlan(std::int64_t sourceSize, std::int64_t partSize,
                                         std::int64_t parts, const RecoveryAmount& amount) {
    if (sourceSize <= 0 || partSize <= 0 || parts > std::int64_t{kMostInputSlices})
        return std::nullopt;
    RecoveryPlan plan{parts, partSize, sourceSize, 0, 0, 0};
    const auto part = static_cast<std::uint64_t>(std::min(partSize, sourceSize));
    const std::uint64_t slices = (part + kMostSliceSize - 1) / kMostSliceSize;
    // A slice of a whole share of the part, rounded up to the 4 bytes every slice is a
    // multiple of: a part whose size is not is padded with zeros in its last slice.
    plan.sliceSize = ((part + slices - 1) / slices + 3) / 4 * 4;
    plan.slicesPerPart = static_cast<std::uint32_t>((part + plan.sliceSize - 1) / plan.sliceSize);
    const std::uint64_t total =
        static_cast<std::uint64_t>(parts - 1) * plan.slicesPerPart + plan.sliceCount(parts - 1);
    if (total > kMostInputSlices) return std::nullopt;
    const std::int64_t wanted = amount.percent ? (parts * amount.count + 99) / 100 : amount.count;
    plan.recoveryParts = static_cast<std::uint32_t>(std::clamp<std::int64_t>(wanted, 1, parts));
    return plan;
}

}  // namespace mervaro

#pragma once

#include <cstdint>
#include <optional>

#include "engine/Requests.h"

namespace mervaro {

// The shape of the recovery data a split writes over its parts. Each part is slicesPerPart
// input slices (the last part fewer where it is short) and every part starts a slice, so a
// part lost is slicesPerPart slices lost: recoveryParts × slicesPerPart recovery slices,
// exponents from 0, rebuild any recoveryParts parts.
struct RecoveryPlan {
    std::int64_t parts = 0;
    std::int64_t partSize = 0;
    std::int64_t sourceSize = 0;
    std::uint64_t sliceSize = 0;
    std::uint32_t slicesPerPart = 0;
    std::uint32_t recoveryParts = 0;

    // Of part index, from 0.
    std::int64_t partLength(std::int64_t index) const;
    std::uint32_t sliceCount(std::int64_t index) const;
    std::uint32_t recoverySlices() const { return recoveryParts * slicesPerPart; }
};

// The plan for a split of sourceSize bytes (at least one) into parts of partSize: slices of
// the part size where it is a multiple of 4 and no larger than a slice may be, so each part
// is one whole slice; nothing where the parts would take more input slices than the format
// has.
std::optional<RecoveryPlan> recoveryPlan(std::int64_t sourceSize, std::int64_t partSize,
                                         std::int64_t parts, const RecoveryAmount& amount);

}  // namespace mervaro

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/checksums/SideStretches.h"
#include "engine/recovery/RecoveryEncoder.h"
#include "engine/recovery/RecoveryPlan.h"

namespace mervaro {

// Takes the parts' bytes in order, each part a piece, and gives each slice's bytes to the
// encoder as the input slice they are.
class EncoderFeed final : public StretchTaker {
public:
    // firstSlices holds the number of each part's first input slice.
    EncoderFeed(const RecoveryPlan& plan, const std::vector<std::uint32_t>& firstSlices,
                RecoveryEncoder& encoder)
        : plan_(plan), firstSlices_(firstSlices), encoder_(encoder) {}

    void take(std::span<const std::byte> bytes) override;
    void endPiece() override;

private:
    const RecoveryPlan& plan_;
    const std::vector<std::uint32_t>& firstSlices_;
    RecoveryEncoder& encoder_;
    std::int64_t part_ = 0;
    std::uint64_t offset_ = 0;
};

}  // namespace mervaro

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/checksums/SideStretches.h"
#include "engine/recovery/Md5.h"
#include "engine/recovery/RecoveryPlan.h"
#include "engine/recovery/RecoverySet.h"

namespace mervaro {

// What a file description and slice checksums say of a part.
struct PartChecksums {
    std::uint64_t length = 0;
    Md5Digest md5{};
    Md5Digest firstBytesMd5{};
    std::vector<SliceChecksum> slices;
};

// Takes the parts' bytes in order, each part a piece, and gives what the PAR2 packets say of
// each.
class PartChecksummer final : public StretchTaker {
public:
    explicit PartChecksummer(const RecoveryPlan& plan) : plan_(plan) {}

    void take(std::span<const std::byte> bytes) override;
    void endPiece() override;
    // One for each piece ended.
    const std::vector<PartChecksums>& parts() const { return parts_; }

private:
    void takeInSlice(std::span<const std::byte> bytes);
    void endSlice();
    // A part that is one slice without padding has the slice's MD5 as its own: it is
    // hashed once.
    bool sliceIsPart() const;

    const RecoveryPlan& plan_;
    std::vector<PartChecksums> parts_;
    PartChecksums part_;
    Md5 md5_;
    Md5 firstBytes_;
    Md5 sliceMd5_;
    std::uint32_t sliceCrc_ = 0;
    std::uint64_t inSlice_ = 0;
};

}  // namespace mervaro

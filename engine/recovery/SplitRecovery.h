#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/checksums/CopyHashes.h"
#include "engine/checksums/SideStretches.h"
#include "engine/recovery/EncoderFeed.h"
#include "engine/recovery/Md5.h"
#include "engine/recovery/PartChecksummer.h"
#include "engine/recovery/RecoveryEncoder.h"
#include "engine/recovery/RecoveryPlan.h"

namespace mervaro {

// The recovery data of a split in the PAR2 format: its checksums and as many recovery slices
// as the memory kept for them holds are computed beside the copy, the rest from the parts
// read again once they are written.
class SplitRecovery {
public:
    // names holds each part's name without its folder, firstBytes the MD5 of each part's
    // first 16 KiB (or all of it), read before the copy: the input slices are numbered in the
    // order of the parts' ids, which follow from them.
    SplitRecovery(const RecoveryPlan& plan, std::vector<std::string> names,
                  std::vector<Md5Digest> firstBytes);

    // Takes the parts' bytes from what hashes copies, each part a piece.
    void beside(CopyHashes& hashes);

    using Pieces = std::vector<std::span<const std::byte>>;
    using Writer = std::function<void(const std::string& path, const Pieces& pieces)>;
    // Once the last part is written: hands write each PAR2 file, prefix + "Section.par2"
    // first, then the volumes. partPath names part index (from 0) for reading it again.
    // Throws Failure where the parts' first bytes differ from those read before the copy.
    void finish(const std::string& prefix, const std::function<std::string(std::int64_t)>& partPath,
                const Writer& write);

private:
    std::vector<std::uint32_t> exponentsOfGroup(std::size_t group) const;
    std::vector<std::byte> vitalPackets() const;

    RecoveryPlan plan_;
    std::vector<std::string> names_;
    std::vector<Md5Digest> firstBytes_;
    std::vector<Md5Digest> ids_;
    // The parts in the order of their ids, and the number of each part's first input slice.
    std::vector<std::size_t> order_;
    std::vector<std::uint32_t> firstSlices_;
    std::uint32_t volumesPerGroup_ = 1;
    PartChecksummer checksummer_;
    RecoveryEncoder encoder_;
    EncoderFeed feed_;
    SideStretches checksumSide_;
    SideStretches encoderSide_;
};

}  // namespace mervaro

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Result.h"
#include "engine/recovery/RecoverySet.h"
#include "engine/recovery/RepairMatrix.h"
#include "engine/sets/PartName.h"
#include "engine/system/BinaryFile.h"

namespace mervaro {

// A file of a set whose bytes are not the ones its recovery data describes.
struct LostFile {
    // Its index among the recovery data's files.
    std::size_t file = 0;
    std::string path;
    // Its part number; 0 for a file of the data that is no part of the set.
    std::int64_t part = 0;
    bool missing = false;
};

// A set held to its recovery data, slice by slice.
struct SetRecovery {
    RecoverySet data;
    // Where each file of the data is: in the set's folder, as the set's copy names it.
    std::vector<std::string> paths;
    // The part number of each file of the data; 0 for one that is no part of the set.
    std::vector<std::int64_t> parts;
    std::vector<LostFile> lost;
    // The input slices of the data whose bytes are not theirs, in order: every slice of a
    // missing file, and of a damaged one those whose MD5 or CRC-32 differs.
    std::vector<std::uint32_t> lostSlices;
    // How many of the lost files the recovery slices could rebuild at most: those with the
    // fewest lost slices first.
    std::int64_t rebuildable = 0;
    // How the lost slices follow from the recovery slices; nothing where they cannot.
    std::optional<RepairMatrix> matrix;
};

// Reads the set's PAR2 files and holds every file they describe against its checksums. Fails
// with the reader's failures (noRecoveryData where the set has no PAR2 file), partIsLink
// where a file of the set is a link, or the system's failure to read one.
Result<SetRecovery> checkRecovery(const SetName& set);

// Fails with tooManyLost where the lost files cannot all be rebuilt.
Checked refuseUnlessRebuildable(const SetRecovery& recovery);

// Writes each lost file, which recovery can rebuild, whole into its target, one for each in
// lost's order: what of it is intact copied, its lost slices rebuilt, each held to its
// checksums. Throws the failure to read or write, or partDamaged where a rebuilt slice is not
// the one its checksums describe.
void rebuildLost(const SetRecovery& recovery, std::span<BinaryFile* const> targets);

}  // namespace mervaro

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/checksums/Sha256.h"

namespace mervaro {

// How many parts recovery data can rebuild: count parts, or count percent of the parts,
// rounded up; at least one, at most every part.
struct RecoveryAmount {
    std::int64_t count = 0;
    bool percent = false;
};

// Cut source into parts named partPrefix + "Section" + number + ".mvr".
struct SplitRequest {
    std::string source;
    std::string partPrefix;
    // Bytes per part; nothing where the size the user gave is no number, which fails the
    // split once its source is open, as it needs the size only then.
    std::optional<std::int64_t> partSize;
    // Report done only once every part and the folder are on the device.
    bool sync = false;
    // Write, after the last part, partPrefix + "Section.sha256": each part's checksum, then
    // the source's, as sha256sum writes them.
    bool checksums = false;
    // Write, after the last part (and the checksums), recovery data in the PAR2 format over
    // the parts: partPrefix + "Section.par2" and its volumes.
    std::optional<RecoveryAmount> recovery{};
};

// The checksums a join holds its sources to: one for each source, in order, and the whole
// file's where the sources are a whole set.
struct ExpectedDigests {
    std::vector<Sha256Digest> sources;
    std::optional<Sha256Digest> whole;
};

// Write destination as the concatenation of sources, in their order. A regular file takes the
// destination's name only once it is whole; after a failure the destination is as it was.
struct JoinRequest {
    std::string destination;
    std::vector<std::string> sources;
    // Report done only once the destination and its folder are on the device.
    bool sync = false;
    // Fail at the first source whose bytes do not have its checksum, as any failure does.
    std::optional<ExpectedDigests> expected{};
};

}  // namespace mervaro

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Requests.h"
#include "engine/Result.h"
#include "engine/recovery/SetRecovery.h"
#include "engine/system/ReplacingFile.h"

namespace mervaro {

// A join's sources made whole by the set's recovery data: every part in number order, the
// rebuilt ones read from temporaries that go when this does.
struct CompletedSet {
    std::vector<std::string> sources;
    // The set's checksum file's, where it lists these parts.
    std::optional<ExpectedDigests> expected;
    std::vector<LostFile> rebuilt;
    // Never committed: each is removed as this goes.
    std::vector<ReplacingFile> temporaries;
};

// Where sources are parts of one set that has PAR2 files, in number order, and they and the
// parts its data finds lost are the whole set, rebuilds the lost parts into temporaries in
// destination's folder, leaving the parts' folder as it is. Nothing where the sources are no
// such set or nothing is lost. Fails with tooManyLost where the data cannot rebuild every lost
// part, with the data's faults, or with the failure to write a temporary.
Result<std::optional<CompletedSet>> completeFromRecovery(const std::vector<std::string>& sources,
                                                         const std::string& destination);

}  // namespace mervaro

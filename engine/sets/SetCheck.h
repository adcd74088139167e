#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Result.h"
#include "engine/sets/PartName.h"

namespace mervaro {

// One thing wrong with a set beside its checksum file.
struct SetProblem {
    enum class Kind {
        // A part the file lists is not there.
        missing,
        // A part that does not have its checksum is not of the size its place in the set
        // gives, a whole part's (the last's no more): expectedSize, foundSize.
        wrongSize,
        // A part does not have its checksum: expected, found (hexadecimal).
        damaged,
        // A part numbered above the set's last, left beside it by another split.
        leftover,
        // Every part matched, yet together they do not have the whole's checksum: the file
        // lists another set, or was changed by hand.
        wholeDamaged,
    };
    Kind kind;
    // The part's number; 0 for the whole.
    std::int64_t number = 0;
    std::string path;
    std::int64_t expectedSize = 0;
    std::int64_t foundSize = 0;
    std::string expected;
    std::string found;
};

// Checks set against its checksum file without joining it: every part it lists
// there against its checksum, and the whole's; then the parts beside it numbered above its
// last. A part that has its checksum is whole and never named; one that has not is named by
// its size where that differs from a whole part's. No problem means every part is whole.
// Fails where there is no checksum file, it breaks its format or cannot be read, a part is not
// a regular file of its own (as partSizeAt), or a part cannot be read.
Result<std::vector<SetProblem>> checkSet(const SetName& set);

}  // namespace mervaro

#pragma once

#include <cstdint>

#include "engine/system/FileIdentity.h"

namespace mervaro {

// What one look at an open file tells a copy.
struct FileStatus {
    FileIdentity identity{};
    // A file on a disk, or a disk itself: read and written at explicit offsets. A pipe, a
    // terminal or a character device has none and is read and written in turn.
    bool positioned = false;
    // A file on a disk, which keeps holes and whose size can be set.
    bool regular = false;
    // A regular file's size.
    std::int64_t size = 0;
    // A regular file that takes less room than its size may hold holes; one that takes as
    // much holds none, and a copy need not look for them.
    bool mayHoldHoles = false;
};

}  // namespace mervaro

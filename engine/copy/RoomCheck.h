#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Failure.h"
#include "engine/system/Room.h"

namespace mervaro {

// What a command is about to write into one file system.
struct Writing {
    // Bytes it will take there, beyond what the files it empties first give back.
    std::int64_t bytes = 0;
    // The largest file it will make there.
    std::int64_t largestFile = 0;
    // Whether the copy may share its source's blocks there, taking no room of its own.
    bool sharesBlocks = false;
    // Parts of a split, rather than one joined file.
    bool parts = false;
};

// The refusal, before the first byte, of writing that the room at path plainly cannot hold:
// more bytes than are free, or a file larger than the file system's largest. Nothing where it
// fits, or where the system does not say.
std::optional<Failure> roomRefusal(const Room& room, const std::string& path,
                                   const Writing& writing);

}  // namespace mervaro

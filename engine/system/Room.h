#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mervaro {

// What the file system holding a folder can still take, as far as it says.
struct Room {
    // Bytes free to this user; nothing where the system does not say.
    std::optional<std::int64_t> freeBytes;
    // The largest file it can hold, where it has a limit any file may meet: FAT's 4 GiB less
    // one byte.
    std::optional<std::int64_t> largestFile;
};

// The free bytes a file system's counts give, where it gives its size at all: one of no blocks
// (a FAT mount through FUSE, some network mounts) tells nothing of its room, not that it is full.
std::optional<std::int64_t> freeBytesOf(std::uint64_t blocks, std::uint64_t available,
                                        std::uint64_t blockSize);

// The room where folder is ("" for the current folder).
Room roomAt(const std::string& folder);

// Whether a copy from source into folder may share the source's blocks instead of taking
// room of its own: the same file system, one that copies by sharing them.
bool mayShareBlocks(const std::string& folder, const std::string& source);

}  // namespace mervaro

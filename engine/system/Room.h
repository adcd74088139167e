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

// The room where folder is ("" for the current folder).
Room roomAt(const std::string& folder);

// Whether a copy from source into folder may share the source's blocks instead of taking
// room of its own: the same file system, one that copies by sharing them.
bool mayShareBlocks(const std::string& folder, const std::string& source);

}  // namespace mervaro

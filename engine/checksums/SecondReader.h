#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/system/BinaryFile.h"
#include "engine/system/FileHandle.h"

namespace mervaro {

// A second way into a file a command has open, for another thread to read its bytes again
// at offsets, most often from the system's cache, without moving the command's own position.
// It keeps the file open after the command closes it.
class SecondReader {
public:
    explicit SecondReader(const BinaryFile& file);
    ~SecondReader();
    SecondReader(const SecondReader&) = delete;
    SecondReader& operator=(const SecondReader&) = delete;

    // Reads up to buffer.size() bytes from offset; fewer only at the file's end.
    std::size_t readAt(std::span<std::byte> buffer, std::int64_t offset);

    const std::string& path() const { return path_; }

private:
    FileHandle handle_ = kNoFile;
    std::string path_;
};

}  // namespace mervaro

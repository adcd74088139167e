#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "commands/BinaryFile.h"

namespace mervaro {

// Moves bytes from one open file to another at their current positions, in large blocks:
// through the kernel's in-file copy where the system offers it for the two files, else
// through a buffer. Every byte read is written in full, or the copy fails.
class FileCopier {
public:
    // Copies up to count bytes and returns how many were copied: fewer only when the
    // source ends first.
    std::int64_t copy(BinaryFile& from, BinaryFile& to, std::int64_t count);

    // Copies everything from the source's position to its end; returns the count.
    std::int64_t copyToEnd(BinaryFile& from, BinaryFile& to);

private:
    std::int64_t copyThroughBuffer(BinaryFile& from, BinaryFile& to, std::int64_t count);

    std::vector<std::byte> buffer_;
};

}  // namespace mervaro

#pragma once

#include <cstddef>
#include <vector>

#include <sys/stat.h>

#include "commands/PieceCopier.h"

namespace mervaro {

// What one thread needs to copy pieces, and what its copies so far went through.
struct CopyLane {
    std::vector<std::byte> buffer;
    bool throughKernel = false;
    bool throughBuffer = false;
};

// Copies the data of the piece inside the kernel, or through the lane's buffer where the
// kernel does not offer that for the pair, and skips the source's holes when the target is a
// regular file, which then keeps them as holes.
PieceOutcome copyPiece(CopyLane& lane, const Piece& piece);

// The file's status; a failure names the operation it was for.
struct stat statusOf(const BinaryFile& file, const char* operation);

// Sets the size of a regular file.
void setFileSize(BinaryFile& file, std::int64_t size);

}  // namespace mervaro

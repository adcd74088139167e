#pragma once

#include <cstdint>

#include "engine/checksums/Sha256.h"
#include "engine/system/BinaryFile.h"

namespace mervaro {

// The digest of a file's bytes from its start, and how many bytes it is of.
struct FileDigest {
    Sha256Digest digest{};
    std::int64_t bytes = 0;
};

// Hashes up to length bytes of an open file from its start, fewer where it ends first, reading
// at offsets so that where the file stands is left as it was. Each block read goes into also
// too, where given. The file must be one that is read at offsets: a file on a disk, or a disk.
FileDigest digestFromStart(const BinaryFile& file, std::int64_t length, Sha256* also = nullptr);

}  // namespace mervaro

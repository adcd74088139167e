#pragma once

#include <string>

#include "engine/checksums/ChecksumText.h"

namespace mervaro {

// Reads a checksum file as ChecksumReader does, a block at a time, holding no more of it than
// one line beside what it has read: a file of any size is refused at its first fault.
// Throws Failure.
Checksums readChecksumFile(const std::string& path);

}  // namespace mervaro

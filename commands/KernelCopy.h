#pragma once

#include <cstddef>
#include <optional>

#include "commands/BinaryFile.h"

namespace mervaro {

// Copies up to count bytes from one file to the other at their current positions, inside
// the kernel, and advances both positions. Returns the count copied (0 at the source's
// end), or nothing when the system does not offer this copy for these two files; any
// other error throws Failure.
std::optional<std::size_t> kernelCopy(BinaryFile& from, BinaryFile& to, std::size_t count);

}  // namespace mervaro

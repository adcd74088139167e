#pragma once

#include <string>
#include <vector>

#include "engine/system/BinaryFile.h"

namespace mervaro {

// Reads the NUL-separated names a file holds, in order, as `find -print0` writes them; the
// last may end without a NUL. An empty name throws ListFailure: it can only be a mistake.
std::vector<std::string> readNameList(BinaryFile& file);

}  // namespace mervaro

#pragma once

#include <string>
#include <vector>

#include "engine/Result.h"

namespace mervaro {

// The NUL-separated names the file at path holds, in order, as `find -print0` writes them; the
// last may end without a NUL. "-" is standard input where dash names stand for the standard
// streams. An empty name is given as it stands, for the caller to refuse.
Result<std::vector<std::string>> namesIn(const std::string& path);

}  // namespace mervaro

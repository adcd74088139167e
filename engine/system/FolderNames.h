#pragma once

#include <string>
#include <vector>

namespace mervaro {

// The names of the entries in a folder, as the program holds names (UTF-8 on Windows, the
// bytes as they stand elsewhere), in no particular order; the empty text is the working
// folder. A folder that does not exist has none; one that cannot be listed throws Failure.
std::vector<std::string> folderNames(const std::string& folder);

}  // namespace mervaro

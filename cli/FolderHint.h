#pragma once

#include <optional>
#include <string>

namespace mervaro {

// A prefix that names a folder without a separator after it ("recv1", meant as "recv1/") finds
// and writes parts beside the folder, not in it: the same prefix with a separator, for a hint.
std::optional<std::string> folderMeant(const std::string& prefix);

}  // namespace mervaro

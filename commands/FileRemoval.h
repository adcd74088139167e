#pragma once

#include <string>

namespace mervaro {

// Removes the name path, where it names a file or a link (the link itself, not what it leads
// to); a name that names nothing is no failure. A folder, or on Windows a link to one, is left
// alone, and a name that
// cannot be removed throws Failure with the operation remove.
void removeFile(const std::string& path);

}  // namespace mervaro

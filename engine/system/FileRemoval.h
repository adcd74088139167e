#pragma once

#include <string>

#include "engine/Failure.h"

namespace mervaro {

// Removes the name path, where it names a file or a link (the link itself, not what it leads
// to); a name that names nothing, or that no file can have (too long), is no failure. A folder,
// or on Windows a link to one, is left alone, and a name that cannot be removed throws Failure
// with the operation remove.
void removeFile(const std::string& path);

// Throws, for operation, the failure that making a file under path would meet once removeFile
// has cleared the name, where one look at the name tells it without changing anything: a name
// no file can have (too long), a folder in its place, a folder that cannot be searched.
void refuseNameNoFileCanTake(const std::string& path, Operation operation);

}  // namespace mervaro

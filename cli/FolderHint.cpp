/*
 * Adds a separator to the prefix only when the prefix ends in a name and leads to a folder.
 */
#include "cli/FolderHint.h"

#include "engine/system/FileIdentity.h"
#include "engine/text/PathParts.h"

namespace mervaro {

std::optional<std::string> folderMeant(const std::string& prefix) {
    if (pathParts(prefix).name.empty() || !leadsToFolder(prefix)) return std::nullopt;
    return prefix + "/";
}

}  // namespace mervaro

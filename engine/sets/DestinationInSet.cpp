#include "engine/sets/DestinationInSet.h"

#include <optional>

#include "engine/Failure.h"
#include "engine/sets/PartName.h"
#include "engine/system/FileIdentity.h"
#include "engine/text/PathParts.h"

namespace mervaro {

namespace {

std::optional<FileIdentity> folderIdentity(const std::string& folder) {
    return identityOf(folder.empty() ? "." : folder);
}

}  // namespace

Checked refuseDestinationInSet(const std::string& destination,
                               const std::vector<std::string>& sources) {
    const PathParts written = pathParts(destination);
    const std::optional<PartName> part = readPartName(written.name);
    if (!part) return std::monostate{};
    const std::optional<FileIdentity> folder = folderIdentity(written.folder);
    for (const std::string& source : sources) {
        const PathParts read = pathParts(source);
        const std::optional<PartName> sourcePart = readPartName(read.name);
        if (!sourcePart || sourcePart->set != part->set) continue;
        if (read.folder == written.folder || (folder && folderIdentity(read.folder) == folder))
            return Failure::about(part->number, destination, Reason::isAPartOfTheSet);
    }
    return std::monostate{};
}

}  // namespace mervaro

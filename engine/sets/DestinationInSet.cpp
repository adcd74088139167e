#include "engine/sets/DestinationInSet.h"

#include <optional>
#include <set>

#include "engine/Failure.h"
#include "engine/sets/PartName.h"
#include "engine/sets/PartSet.h"
#include "engine/system/FileIdentity.h"
#include "engine/text/PathParts.h"

namespace mervaro {

namespace {

std::optional<FileIdentity> folderIdentity(const std::string& folder) {
    return identityOf(folder.empty() ? "." : folder);
}

Failure refusal(const std::string& destination, const std::optional<PartName>& part) {
    if (!part) return Failure::about(0, destination, Reason::isAFileOfTheSet);
    // Only a part that is there would be lost; a name that leads nowhere yet would make one.
    return Failure::about(
        part->number, destination,
        namesNothing(destination) ? Reason::namesAPartOfTheSet : Reason::isAPartOfTheSet);
}

// A link that leads to a part of a source's set, or to the file the set carries beside its
// parts, named by what it leads to: it would be written over through the link.
void refuseLinkIntoSet(const std::string& destination, const std::vector<std::string>& sources) {
    const std::optional<FileIdentity> target = identityOf(destination);
    if (!target) return;
    std::set<SetName> sets;
    for (const std::string& source : sources)
        if (const std::optional<PartName> part = readPartName(source)) sets.insert(part->set);
    for (const SetName& set : sets) {
        const std::string checksums = checksumFileName(set);
        if (identityOf(checksums) == target)
            throw Failure::about(0, checksums, Reason::isAFileOfTheSet);
        // A folder that cannot be listed holds no part to lead to that the join could name.
        const Result<std::vector<std::int64_t>> numbers =
            caught([&] { return partNumbersPresent(set); });
        if (!numbers) continue;
        for (const std::int64_t number : *numbers)
            if (const std::string part = partName(set, number); identityOf(part) == target)
                throw Failure::about(number, part, Reason::isAPartOfTheSet);
    }
}

}  // namespace

Checked refuseDestinationInSet(const std::string& destination,
                               const std::vector<std::string>& sources) {
    if (isLink(destination)) {
        if (Checked link = caught([&] { refuseLinkIntoSet(destination, sources); }); !link)
            return link;
    }
    const PathParts written = pathParts(destination);
    const std::optional<PartName> part = readPartName(written.name);
    const std::optional<SetName> set = part ? part->set : readSetFileName(written.name);
    if (!set) return std::monostate{};
    const std::optional<FileIdentity> folder = folderIdentity(written.folder);
    for (const std::string& source : sources) {
        const PathParts read = pathParts(source);
        const std::optional<PartName> sourcePart = readPartName(read.name);
        if (!sourcePart || sourcePart->set != *set) continue;
        if (read.folder == written.folder || (folder && folderIdentity(read.folder) == folder))
            return refusal(destination, part);
    }
    return std::monostate{};
}

}  // namespace mervaro

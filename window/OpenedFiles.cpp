#include "window/OpenedFiles.h"

#include "engine/sets/PartName.h"
#include "engine/sets/PartSet.h"
#include "engine/system/FileIdentity.h"
#include "engine/text/PathParts.h"
#include "window/JoinListFiles.h"
#include "window/Messages.h"

namespace mervaro {

namespace {

// The original's name from the set's checksum file, beside the parts. Only where nothing has
// that name yet: a join that failed over a file there would leave it cut short, and a link
// there, even one that leads nowhere, would have the join write wherever it leads.
std::string proposedDestination(const SetName& name, const PartSet& set) {
    if (set.wholeName.empty()) return {};
    std::string destination = pathParts(name.prefix).folder + set.wholeName;
    if (!namesNothing(destination)) return {};
    return destination;
}

OpenedFiles partSet(const SetName& name) {
    OpenedFiles opened{OpenedFiles::Page::join, {}, {}, {}};
    const Result<PartSet> set = findPartSet(name);
    if (!set) {
        opened.error = joinFailureText(set.failure());
        return opened;
    }
    opened.join.sources = set->parts;
    opened.join.destination = proposedDestination(name, *set);
    return opened;
}

}  // namespace

std::optional<OpenedFiles> openedFiles(const StartArguments& arguments) {
    const std::vector<std::string>& files = arguments.files;
    if (files.empty()) return std::nullopt;
    if (files.size() > 1) {
        JoinListFiles listed = joinListFiles(files);
        return OpenedFiles{
            OpenedFiles::Page::join, {}, {{}, std::move(listed.names)}, std::move(listed.error)};
    }
    const std::optional<PartName> part = readPartName(files.front());
    if (part && !arguments.split) return partSet(part->set);
    return OpenedFiles{OpenedFiles::Page::split, files.front(), {}, {}};
}

}  // namespace mervaro

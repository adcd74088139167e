#include "engine/sets/ListedSets.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>

#include "engine/Failure.h"
#include "engine/checksums/SetChecksums.h"
#include "engine/sets/PartName.h"
#include "engine/sets/PartSet.h"
#include "engine/system/FileIdentity.h"
#include "engine/text/PathParts.h"

namespace mervaro {

namespace {

// The parts of one set the list takes, with where the set is.
struct ListedSet {
    SetName set;
    std::string folder;
    std::optional<FileIdentity> folderIdentity;
    SetName named;
    std::string first;
    std::set<std::int64_t> numbers;

    ListedSet(const std::string& path, const SetName& of)
        : set(of),
          folder(pathParts(path).folder),
          folderIdentity(identityOf(folder.empty() ? "." : folder)),
          named(pathParts(of.prefix).name, of.copy, of.mark),
          first(path) {}

    // The same set, in the same folder however spelled.
    bool holds(const ListedSet& other) const {
        if (named != other.named) return false;
        if (folder == other.folder) return true;
        return folderIdentity && folderIdentity == other.folderIdentity;
    }
};

// How many parts the set is known to have: as many as its checksum file lists; without one,
// every part that a part after it, there or listed, shows to be the set's. A checksum file
// that cannot be read, or a folder that cannot be listed, tells nothing here: the join meets
// what is wrong with it on its own.
std::int64_t knownParts(const ListedSet& listed) {
    const Result<std::optional<Checksums>> checksums =
        caught([&] { return setChecksums(listed.set); });
    if (checksums && *checksums) return static_cast<std::int64_t>((*checksums)->parts.size());
    const Result<std::vector<std::int64_t>> present =
        caught([&] { return partNumbersPresent(listed.set); });
    const std::int64_t highest = present && !present->empty() ? present->back() : 0;
    return std::max(highest, *listed.numbers.rbegin()) - 1;
}

void refuseSkipped(const ListedSet& listed) {
    const std::int64_t known = knownParts(listed);
    for (std::int64_t number = 1; number <= known; ++number)
        if (!listed.numbers.contains(number))
            throw Failure::about(number, partName(listed.set, number), Reason::partSkipped);
}

void refuseList(const std::vector<std::string>& sources) {
    std::optional<ListedSet> listed;
    for (const std::string& source : sources) {
        const std::optional<PartName> part = readPartName(source);
        if (!part) continue;
        ListedSet here(source, part->set);
        if (!listed)
            listed = std::move(here);
        else if (!listed->holds(here))
            throw Failure::about(0, source, Reason::partsOfTwoSets, listed->first);
        listed->numbers.insert(part->number);
    }
    if (!listed) return;
    // Its checksum file or recovery data among the parts, as "join out Section*" lists them,
    // would be joined as a part is.
    for (const std::string& source : sources)
        if (const std::optional<SetName> set = readSetFileName(source);
            set && listed->holds(ListedSet(source, *set)))
            throw Failure::about(0, source, Reason::setFileListed);
    refuseSkipped(*listed);
}

}  // namespace

Checked refuseMixedOrSkippingList(const std::vector<std::string>& sources) {
    return caught([&] { refuseList(sources); });
}

}  // namespace mervaro

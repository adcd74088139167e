/*
 * Decides whether a join's sources are numbered parts of one PAR2 set that, with the parts the
 * recovery data finds lost, make up the whole set, and if so rebuilds the lost parts. completed
 * reads the sources' part names and checks the recovery data. It opens one ReplacingFile per lost
 * part beside the destination and hands their files to rebuildLost. It then lists every part in
 * number order, putting each temporary's path in place of its lost part's name.
 * completeFromRecovery runs all of it inside caught.
 */
#include "engine/recovery/CompletedSet.h"

#include <algorithm>

#include "engine/checksums/SetChecksums.h"
#include "engine/recovery/RecoveryFiles.h"
#include "engine/text/PathParts.h"

namespace mervaro {

namespace {

// The set the sources are parts of, in number order; nothing where they are not.
std::optional<SetName> setOfSources(const std::vector<std::string>& sources,
                                    std::vector<std::int64_t>& numbers) {
    std::optional<SetName> set;
    for (const std::string& source : sources) {
        const std::optional<PartName> part = readPartName(source);
        // A source that is no part name, or is a part of another set, makes the whole list no set.
        if (!part || (set && part->set != *set)) return std::nullopt;
        // Numbers must strictly rise, so duplicate and out-of-order sources are refused: parts 1,
        // 3, 2 fail at 2.
        if (!numbers.empty() && part->number <= numbers.back()) return std::nullopt;
        set = part->set;
        numbers.push_back(part->number);
    }
    // With no sources, set stays empty and nothing is returned.
    return set;
}

// The files of the data that are parts of the set, in no particular order.
std::vector<LostFile> describedParts(const SetRecovery& recovery) {
    std::vector<LostFile> parts;
    for (std::size_t index = 0; index < recovery.paths.size(); ++index)
        if (const std::int64_t part = recovery.parts[index]; part != 0)
            parts.push_back({index, recovery.paths[index], part, false});
    return parts;
}

// Whether the data's parts are 1 to its count, and the sources with the lost ones all of them.
bool makeTheWholeSet(const SetRecovery& recovery, const std::vector<std::int64_t>& numbers) {
    std::vector<std::int64_t> described;
    for (const LostFile& file : describedParts(recovery)) described.push_back(file.part);
    std::sort(described.begin(), described.end());
    // The described parts must be exactly 1 to n, once each: parts 1, 2, 4 fail at index 2, where
    // 3 is expected.
    for (std::size_t index = 0; index < described.size(); ++index)
        if (described[index] != static_cast<std::int64_t>(index) + 1) return false;
    // The sources and lost parts together, without duplicates, must equal that list, so a part
    // that is neither given nor lost refuses the set.
    std::vector<std::int64_t> all = numbers;
    for (const LostFile& lost : recovery.lost)
        if (lost.part != 0) all.push_back(lost.part);
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    // A set with no described parts is refused, even though two empty lists compare equal.
    return !described.empty() && all == described;
}

std::optional<ExpectedDigests> listedDigests(const SetName& set, std::size_t count) {
    const std::optional<Checksums> checksums = setChecksums(set);
    // Digests are used only when the checksum file lists exactly as many parts as the set has.
    if (!checksums || checksums->parts.size() != count) return std::nullopt;
    ExpectedDigests expected{{}, std::nullopt};
    if (checksums->whole) expected.whole = checksums->whole->digest;
    for (const ChecksumLine& line : checksums->parts) expected.sources.push_back(line.digest);
    return expected;
}

std::optional<CompletedSet> completed(const std::vector<std::string>& sources,
                                      const std::string& destination) {
    std::vector<std::int64_t> numbers;
    const std::optional<SetName> set = setOfSources(sources, numbers);
    // No set, or no recovery files, gives nothing rather than a failure.
    if (!set || recoveryFilesOf(*set).empty()) return std::nullopt;
    const SetRecovery recovery = checkRecovery(*set).value();
    if (recovery.lost.empty() || !makeTheWholeSet(recovery, numbers)) return std::nullopt;
    // Checked before any temporary is created.
    refuseUnlessRebuildable(recovery).value();

    // Each lost part is rebuilt beside the destination, under a temporary name of its own.
    CompletedSet whole{{}, {}, recovery.lost, {}};
    const std::string folder = pathParts(destination).folder;
    std::vector<BinaryFile*> targets;
    // Temporaries follow recovery.lost's order, which the renaming loop below relies on to match a
    // lost part to its temporary.
    for (const LostFile& lost : recovery.lost)
        whole.temporaries.push_back(
            ReplacingFile::create(folder, folder + pathParts(lost.path).name, nullptr, {})
                .value());
    // Pointers are gathered in a second loop, after the vector has stopped growing, because a
    // push_back may move the elements already in it.
    for (ReplacingFile& temporary : whole.temporaries) targets.push_back(&temporary.file());
    rebuildLost(recovery, targets);

    const std::size_t parts = describedParts(recovery).size();
    // Every number from 1 to the part count gets a source: with parts 1 to 3 and part 2 lost, the
    // list is part 1's name, temporary 0's path, then part 3's name.
    for (std::int64_t number = 1; number <= static_cast<std::int64_t>(parts); ++number) {
        std::string source = partName(*set, number);
        for (std::size_t index = 0; index < recovery.lost.size(); ++index)
            if (recovery.lost[index].part == number)
                source = whole.temporaries[index].temporary();
        whole.sources.push_back(std::move(source));
    }
    // expected stays empty where the set has no checksum file, or where that file lists another
    // number of parts.
    whole.expected = listedDigests(*set, parts);
    return whole;
}

}  // namespace

Result<std::optional<CompletedSet>> completeFromRecovery(const std::vector<std::string>& sources,
                                                         const std::string& destination) {
    return caught([&] { return completed(sources, destination); });
}

}  // namespace mervaro

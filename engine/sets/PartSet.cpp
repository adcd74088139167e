/*
 * Finds the files of one split set and checks that they can be joined. findPartSet treats the
 * set's checksum file as the list of parts when setChecksums finds one. Otherwise it numbers parts
 * from 1 up to the highest number that partNumbersPresent sees in the prefix's folder. Either way,
 * every part goes through partSizeAt, and without a checksum file the sizes must also take the
 * shape fitsItsPlace gives. Errors are thrown as Failure, and caught turns them into a Result at
 * findPartSet and partsAfter.
 */
#include "engine/sets/PartSet.h"

#include <algorithm>

#include "engine/Failure.h"
#include "engine/checksums/SetChecksums.h"
#include "engine/sets/PartName.h"
#include "engine/sets/SetShape.h"
#include "engine/system/FileIdentity.h"
#include "engine/system/FolderNames.h"
#include "engine/text/PathParts.h"

namespace mervaro {

namespace {

// Part n is checked against the digest at index n - 1, so sources follows part order; expected is
// filled even when the file has no line for the whole.
PartSet listedParts(const SetName& name, const Checksums& checksums) {
    PartSet set{{}, ExpectedDigests{{}, std::nullopt}, {}};
    if (checksums.whole) {
        set.expected->whole = checksums.whole->digest;
        set.wholeName = checksums.whole->name;
    }
    for (std::size_t index = 0; index < checksums.parts.size(); ++index) {
        const auto number = static_cast<std::int64_t>(index) + 1;
        std::string path = partName(name, number);
        if (!partSizeAt(number, path)) throw Failure::about(number, path, Reason::partMissing);
        set.parts.push_back(std::move(path));
        set.expected->sources.push_back(checksums.parts[index].digest);
    }
    return set;
}

// Every part but the last as long as part 1, the last no longer and, in a set of two or
// more, not empty.
void refuseUnequalParts(const std::vector<std::string>& parts,
                        const std::vector<std::int64_t>& sizes) {
    const std::size_t count = parts.size();
    for (std::size_t index = 1; index < count; ++index) {
        // Sizes {100, 100, 40} fit. With {100, 40, 100}, part 2 is shorter but not last, so it
        // fails as partsFollowShortPart. parts[index + 1] stays in range because a last part fails
        // only by being longer, and that case throws first.
        if (fitsItsPlace(sizes[index], sizes[0], index, count)) continue;
        const auto number = static_cast<std::int64_t>(index) + 1;
        if (sizes[index] > sizes[0])
            throw Failure::about(number, parts[index], Reason::partLongerThanFirst);
        Failure failure =
            Failure::about(number, parts[index], Reason::partsFollowShortPart, parts[index + 1]);
        failure.last = parts.back();
        throw failure;
    }
    // Only checked after the loop: {100, 0} fits its places, since the last part may be shorter,
    // but an empty last part in a set of two or more is refused.
    if (count > 1 && sizes.back() == 0)
        throw Failure::about(static_cast<std::int64_t>(count), parts.back(), Reason::lastPartEmpty);
}

PartSet numberedParts(const SetName& name) {
    const std::vector<std::int64_t> numbers = partNumbersPresent(name);
    if (numbers.empty()) throw Failure::about(1, partName(name, 1), Reason::noParts);
    PartSet set;
    std::vector<std::int64_t> sizes;
    for (std::int64_t number = 1; number <= numbers.back(); ++number) {
        std::string path = partName(name, number);
        // numbers is sorted and has no repeats, so it holds 1 to number exactly when
        // numbers[number - 1] equals number. With {1, 2, 4}, part 3 finds 4 there and fails as
        // partMissing; the first gap throws, so the index never passes the end.
        const bool present = numbers[static_cast<std::size_t>(number - 1)] == number;
        const std::optional<std::int64_t> size = present ? partSizeAt(number, path) : std::nullopt;
        if (!size) throw Failure::about(number, path, Reason::partMissing);
        set.parts.push_back(std::move(path));
        sizes.push_back(*size);
    }
    refuseUnequalParts(set.parts, sizes);
    return set;
}

}  // namespace

// A part of a set found by its name is a file of its own: a received folder may hold a link
// in a part's place that would read whatever it leads to into the joined file, and a pipe
// there would hold the join up waiting for a writer.
std::optional<std::int64_t> partSizeAt(std::int64_t number, const std::string& path) {
    // The link test comes before the size is read, so a link is refused whatever it leads to.
    if (isLink(path)) throw Failure::about(number, path, Reason::partIsLink);
    const std::optional<std::int64_t> size = regularFileSize(path);
    if (!size && leadsToSpecialFile(path))
        throw Failure::about(number, path, Reason::partNotRegularFile);
    return size;
}

Result<PartSet> findPartSet(const SetName& set) {
    return caught([&] {
        // A checksum file decides which parts make up the set, even when more numbered parts lie
        // beside it.
        if (const std::optional<Checksums> checksums = setChecksums(set))
            return listedParts(set, *checksums);
        return numberedParts(set);
    });
}

std::vector<std::int64_t> partNumbersPresent(const SetName& set) {
    const PathParts where = pathParts(set.prefix);
    const SetName named(where.name, set.copy, set.mark);
    std::vector<std::int64_t> numbers;
    for (const std::string& name : folderNames(where.folder))
        if (const std::optional<PartName> part = readPartName(name); part && part->set == named)
            numbers.push_back(part->number);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

Result<std::optional<PartRun>> partsAfter(const SetName& set, std::int64_t count) {
    return caught([&]() -> std::optional<PartRun> {
        const std::vector<std::int64_t> numbers = partNumbersPresent(set);
        // numbers is sorted, so upper_bound finds the first number above count. The result counts
        // the parts that are there, not the span between them: {1, 2, 3, 5, 7} after 3 gives 5 to
        // 7 with count 2.
        const auto after = std::upper_bound(numbers.begin(), numbers.end(), count);
        if (after == numbers.end()) return std::nullopt;
        return PartRun{partName(set, *after), partName(set, numbers.back()), numbers.end() - after};
    });
}

}  // namespace mervaro

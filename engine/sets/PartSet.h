#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Requests.h"
#include "engine/Result.h"
#include "engine/sets/PartName.h"

namespace mervaro {

// The parts of one split, found from the prefix it was made with (and the copy it is), in
// number order.
struct PartSet {
    std::vector<std::string> parts;
    // Where its checksum file is there: the checksums it holds, one for each part and, where
    // it has its line, one for the whole.
    std::optional<ExpectedDigests> expected;
    // The name the checksum file gives the whole file; empty without one.
    std::string wholeName;
};

// With a checksum file, exactly the parts it lists, each of which must be there. Without,
// parts 1 to the highest there is, which must all be there and, but for the last, all of
// one size: a shorter part with parts after it, a part longer than part 1 or an empty last
// part belongs to no one split. Every part is a file of its own, not a link to another. Fails
// with noParts, partMissing, partIsLink, partNotRegularFile, partsFollowShortPart,
// partLongerThanFirst, lastPartEmpty, the checksum file's faults, or a folder not listed.
Result<PartSet> findPartSet(const SetName& set);

// The first and the last of a run of parts, and how many there are.
struct PartRun {
    std::string first;
    std::string last;
    std::int64_t count = 0;
};

// The size of part number at path where it is there, as a regular file of its own; nothing
// where nothing is there. Throws Failure with partIsLink for a link in its place, which would
// read whatever it leads to, and partNotRegularFile for a pipe, a socket or a device.
std::optional<std::int64_t> partSizeAt(std::int64_t number, const std::string& path);

// The parts of set numbered above count that are there: after a split of count parts, what
// an earlier split left. Fails where the folder cannot be listed.
Result<std::optional<PartRun>> partsAfter(const SetName& set, std::int64_t count);

// The numbers of the parts of set that are there, in order: a part of another copy of the set
// is none of them. Throws Failure where the folder cannot be listed.
std::vector<std::int64_t> partNumbersPresent(const SetName& set);

}  // namespace mervaro

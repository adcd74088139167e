#include "engine/checksums/SetChecksums.h"

#include "engine/Failure.h"
#include "engine/checksums/ChecksumFile.h"
#include "engine/sets/PartName.h"
#include "engine/system/FileIdentity.h"
#include "engine/text/PathParts.h"

namespace mervaro {

std::optional<Checksums> setChecksums(const SetName& set) {
    const std::string path = checksumFileName(set);
    // Only a name that names nothing is no checksum file: one there that cannot be read (a
    // folder, a link that leads nowhere, a file the user may not read) would otherwise have
    // the set joined unchecked.
    if (namesNothing(path)) return std::nullopt;
    // A pipe in its place would hold the reading up; it is looked at, not opened.
    if (leadsToSpecialFile(path))
        throw Failure::rule(Operation::open, path, Reason::notRegularFile);
    Checksums checksums = readChecksumFile(path);
    for (std::size_t index = 0; index < checksums.parts.size(); ++index) {
        const auto number = static_cast<std::int64_t>(index) + 1;
        const std::string& name = checksums.parts[index].name;
        if (name != pathParts(partName(set.prefix, number)).name)
            throw Failure::about(number, path, Reason::checksumNotThePart, name);
    }
    return checksums;
}

namespace {

std::optional<ExpectedDigests> digestsFor(const std::vector<std::string>& sources) {
    if (sources.empty()) return std::nullopt;
    const std::optional<PartName> first = readPartName(sources.front());
    if (!first) return std::nullopt;
    const std::optional<Checksums> checksums = setChecksums(first->set);
    if (!checksums) return std::nullopt;
    ExpectedDigests expected;
    bool wholeSet = sources.size() == checksums->parts.size();
    for (std::size_t index = 0; index < sources.size(); ++index) {
        const std::optional<PartName> part = readPartName(sources[index]);
        if (!part || part->set != first->set ||
            part->number > static_cast<std::int64_t>(checksums->parts.size()))
            return std::nullopt;
        expected.sources.push_back(
            checksums->parts[static_cast<std::size_t>(part->number - 1)].digest);
        wholeSet = wholeSet && part->number == static_cast<std::int64_t>(index) + 1;
    }
    if (wholeSet && checksums->whole) expected.whole = checksums->whole->digest;
    return expected;
}

}  // namespace

Result<std::optional<ExpectedDigests>> expectedDigestsFor(const std::vector<std::string>& sources) {
    return caught([&] { return digestsFor(sources); });
}

}  // namespace mervaro

/*
 * Reads and checks the checksum file of a set and maps join sources to the digests it records.
 * setChecksums reads the file only when it is a regular file, and each entry must name the part
 * its position stands for. expectedDigestsFor gives a digest for each source only when all of them
 * are parts of one set.
 */
#include "commands/SetChecksums.h"

#include "commands/ChecksumFile.h"
#include "commands/Failure.h"
#include "commands/FileIdentity.h"
#include "commands/PartName.h"
#include "commands/PathParts.h"

namespace mervaro {

std::optional<Checksums> setChecksums(const std::string& prefix) {
    const std::string path = checksumFileName(prefix);
    // Only a regular file is read: a pipe put in its place would hold the reading up.
    if (!regularFileSize(path)) return std::nullopt;
    Checksums checksums = readChecksumFile(path);
    for (std::size_t index = 0; index < checksums.parts.size(); ++index) {
        const auto number = static_cast<std::int64_t>(index) + 1;
        const std::string& name = checksums.parts[index].name;
        // Entry 1 must name part 1, entry 2 part 2, and so on; it is checked against the name part
        // of the expected part's path.
        if (name != pathParts(partName(prefix, number)).name)
            throw Failure::about(number, path, Reason::checksumNotThePart, name);
    }
    return checksums;
}

std::optional<ExpectedDigests> expectedDigestsFor(const std::vector<std::string>& sources) {
    if (sources.empty()) return std::nullopt;
    const std::optional<PartName> first = readPartName(sources.front());
    if (!first) return std::nullopt;
    const std::optional<Checksums> checksums = setChecksums(first->prefix);
    if (!checksums) return std::nullopt;
    ExpectedDigests expected;
    bool wholeSet = sources.size() == checksums->parts.size();
    for (std::size_t index = 0; index < sources.size(); ++index) {
        const std::optional<PartName> part = readPartName(sources[index]);
        // A source that is not a part, belongs to another prefix or lies past the recorded count
        // gives no expectation for any source.
        if (!part || part->prefix != first->prefix ||
            part->number > static_cast<std::int64_t>(checksums->parts.size()))
            return std::nullopt;
        expected.sources.push_back(checksums->parts[part->number - 1].digest);
        // The whole's digest is expected only for exactly parts 1 to n in order: 1, 2, 3 of a
        // 3-part set gets it, while 1, 3, 2 or just 1, 2 get only per-source digests.
        wholeSet = wholeSet && part->number == static_cast<std::int64_t>(index) + 1;
    }
    if (wholeSet) expected.whole = checksums->whole.digest;
    return expected;
}

}  // namespace mervaro

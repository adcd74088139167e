/*
 * Checks a set of parts against its checksum file: it reads the recorded digests, measures every
 * expected part, hashes each part whose size fits, and checks the whole's digest only when every
 * part was hashed. hashPart feeds each block both into the part's own hash and into one running
 * hash of the whole, so parts have to be hashed in their order. Part numbers on disk above the
 * recorded count are reported as leftovers.
 */
#include "commands/SetCheck.h"

#include <algorithm>
#include <optional>

#include "commands/BinaryFile.h"
#include "commands/Failure.h"
#include "commands/FileIdentity.h"
#include "commands/PartName.h"
#include "commands/PartSet.h"
#include "commands/SetChecksums.h"
#include "commands/Sha256.h"

namespace mervaro {

namespace {

constexpr std::size_t kBlock = std::size_t{1} << 20;

// Hashes a part into its own digest and into the whole's.
Sha256Digest hashPart(const std::string& path, Sha256& whole, std::vector<std::byte>& buffer) {
    BinaryFile file = BinaryFile::openExisting(path);
    Sha256 part;
    while (const std::size_t read = file.readBlock(buffer)) {
        part.add(std::span(buffer).first(read));
        whole.add(std::span(buffer).first(read));
    }
    file.close();
    return part.finish();
}

// The size every part but the last has: the largest of them, as a part is cut short far
// more often than it grows.
std::int64_t fullSize(const std::vector<std::optional<std::int64_t>>& sizes) {
    // Missing parts count as 0 here and the last part is left out: sizes {100, 100, 40} give 100,
    // and a single part of 40 gives 40.
    std::int64_t full = 0;
    for (std::size_t index = 0; index + 1 < sizes.size(); ++index)
        full = std::max(full, sizes[index].value_or(0));
    return sizes.size() == 1 ? sizes[0].value_or(0) : full;
}

}  // namespace

std::vector<SetProblem> checkSet(const std::string& prefix) {
    const std::optional<Checksums> checksums = setChecksums(prefix);
    if (!checksums)
        throw Failure::rule(Operation::open, checksumFileName(prefix), Reason::noChecksumFile);
    // The set's length comes from the checksum file, not from the parts found on disk.
    const std::size_t count = checksums->parts.size();
    std::vector<std::optional<std::int64_t>> sizes;
    for (std::size_t index = 0; index < count; ++index)
        sizes.push_back(regularFileSize(partName(prefix, static_cast<std::int64_t>(index) + 1)));
    const std::int64_t full = fullSize(sizes);

    std::vector<SetProblem> problems;
    Sha256 whole;
    bool wholeRead = true;
    std::vector<std::byte> buffer(kBlock);
    for (std::size_t index = 0; index < count; ++index) {
        const auto number = static_cast<std::int64_t>(index) + 1;
        const std::string path = partName(prefix, number);
        const bool last = index + 1 == count;
        if (!sizes[index]) {
            problems.push_back({SetProblem::Kind::missing, number, path, 0, 0, {}, {}});
        } else if (last ? *sizes[index] > full : *sizes[index] != full) {
            problems.push_back(
                {SetProblem::Kind::wrongSize, number, path, full, *sizes[index], {}, {}});
        } else if (const Sha256Digest found = hashPart(path, whole, buffer);
                   found != checksums->parts[index].digest) {
            problems.push_back({SetProblem::Kind::damaged, number, path, 0, 0,
                                hexOf(checksums->parts[index].digest), hexOf(found)});
        } else {
            continue;
        }
        // A part that was not hashed in full leaves the whole's hash missing its bytes, so the
        // whole is no longer compared.
        wholeRead = false;
    }
    if (const Sha256Digest found = whole.finish(); wholeRead && found != checksums->whole.digest)
        problems.push_back({SetProblem::Kind::wholeDamaged, 0, checksums->whole.name, 0, 0,
                            hexOf(checksums->whole.digest), hexOf(found)});
    // Parts numbered past the recorded count belong to no set the checksum file describes.
    for (const std::int64_t number : partNumbersPresent(prefix))
        if (number > static_cast<std::int64_t>(count))
            problems.push_back(
                {SetProblem::Kind::leftover, number, partName(prefix, number), 0, 0, {}, {}});
    return problems;
}

}  // namespace mervaro

#include "engine/sets/SetCheck.h"

#include <limits>
#include <map>
#include <optional>

#include "engine/Failure.h"
#include "engine/checksums/FileDigest.h"
#include "engine/checksums/SetChecksums.h"
#include "engine/checksums/Sha256.h"
#include "engine/sets/PartName.h"
#include "engine/sets/PartSet.h"
#include "engine/sets/SetShape.h"
#include "engine/system/BinaryFile.h"
#include "engine/system/FileIdentity.h"

namespace mervaro {

namespace {

// What one listed part beside the checksum file is.
struct PartLook {
    std::string path;
    // Nothing where the part is not there.
    std::optional<std::int64_t> size;
    Sha256Digest found{};
    bool matches = false;
};

// Hashes a part into its own digest and into the whole's.
Sha256Digest hashPart(const std::string& path, Sha256& whole) {
    BinaryFile file = BinaryFile::openExisting(path);
    const FileDigest found =
        digestFromStart(file, std::numeric_limits<std::int64_t>::max(), &whole);
    file.close();
    return found.digest;
}

// The size of every part but the last. A part that has its checksum is whole, so the first
// such one before the last gives it; where none has, the size most of them share does, the
// earliest part's on a tie. Nothing where no part before the last is there.
std::optional<std::int64_t> fullSize(const std::vector<PartLook>& parts) {
    std::map<std::int64_t, std::int64_t> shared;
    for (std::size_t index = 0; index + 1 < parts.size(); ++index) {
        if (!parts[index].size) continue;
        if (parts[index].matches) return parts[index].size;
        ++shared[*parts[index].size];
    }
    std::optional<std::int64_t> full;
    for (std::size_t index = 0; index + 1 < parts.size(); ++index)
        if (parts[index].size && (!full || shared[*parts[index].size] > shared[*full]))
            full = parts[index].size;
    return full;
}

std::vector<SetProblem> problemsOf(const SetName& set) {
    const std::optional<Checksums> checksums = setChecksums(set);
    if (!checksums)
        throw Failure::rule(Operation::open, checksumFileName(set), Reason::noChecksumFile);
    const std::size_t count = checksums->parts.size();
    std::vector<PartLook> parts;
    Sha256 whole;
    bool allMatch = true;
    for (std::size_t index = 0; index < count; ++index) {
        PartLook part{partName(set, static_cast<std::int64_t>(index) + 1), {}, {}, false};
        part.size = partSizeAt(static_cast<std::int64_t>(index) + 1, part.path);
        if (part.size) {
            part.found = hashPart(part.path, whole);
            part.matches = part.found == checksums->parts[index].digest;
        }
        allMatch = allMatch && part.matches;
        parts.push_back(std::move(part));
    }
    const std::optional<std::int64_t> full = fullSize(parts);

    // Only a part that does not have its checksum is named: by its size where that tells.
    std::vector<SetProblem> problems;
    for (std::size_t index = 0; index < count; ++index) {
        const PartLook& part = parts[index];
        const auto number = static_cast<std::int64_t>(index) + 1;
        if (part.matches) continue;
        if (!part.size) {
            problems.push_back({SetProblem::Kind::missing, number, part.path, 0, 0, {}, {}});
        } else if (full && !fitsItsPlace(*part.size, *full, index, count)) {
            problems.push_back(
                {SetProblem::Kind::wrongSize, number, part.path, *full, *part.size, {}, {}});
        } else {
            problems.push_back({SetProblem::Kind::damaged, number, part.path, 0, 0,
                                hexOf(checksums->parts[index].digest), hexOf(part.found)});
        }
    }
    if (const Sha256Digest found = whole.finish();
        allMatch && checksums->whole && found != checksums->whole->digest)
        problems.push_back({SetProblem::Kind::wholeDamaged, 0, checksums->whole->name, 0, 0,
                            hexOf(checksums->whole->digest), hexOf(found)});
    for (const std::int64_t number : partNumbersPresent(set))
        if (number > static_cast<std::int64_t>(count))
            problems.push_back(
                {SetProblem::Kind::leftover, number, partName(set, number), 0, 0, {}, {}});
    return problems;
}

}  // namespace

Result<std::vector<SetProblem>> checkSet(const SetName& set) {
    return caught([&] { return problemsOf(set); });
}

}  // namespace mervaro

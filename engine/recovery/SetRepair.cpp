/*
 * Repairs a set in place. It checks the set against its recovery data and refuses before touching
 * anything when the lost files cannot all be rebuilt. Otherwise it rebuilds every lost file into a
 * temporary beside it, flushes what was written and only then commits each temporary over its
 * name. caught turns whatever any step throws into the Result's failure.
 */
#include "engine/recovery/SetRepair.h"

#include "engine/copy/DeviceFlush.h"
#include "engine/system/ReplacingFile.h"
#include "engine/text/PathParts.h"

namespace mervaro {

namespace {

std::vector<LostFile> repaired(const SetName& set, bool sync, Progress& progress) {
    const SetRecovery recovery = checkRecovery(set).value();
    // Throws tooManyLost here, before any temporary exists, so a refused repair leaves the folder
    // as it was.
    refuseUnlessRebuildable(recovery).value();
    std::int64_t bytes = 0;
    for (const LostFile& lost : recovery.lost)
        bytes += static_cast<std::int64_t>(recovery.data.files[lost.file].length);
    const auto count = static_cast<std::int64_t>(recovery.lost.size());
    // Progress counts the whole length of each lost file, since each is written whole, not only
    // its lost slices.
    progress.started({bytes, count, false, sync && DeviceFlush::afterCopy()});

    // Each temporary takes the permission bits of the damaged file it replaces.
    std::vector<ReplacingFile> replacements;
    std::vector<BinaryFile*> targets;
    for (const LostFile& lost : recovery.lost) {
        std::optional<BinaryFile> old;
        // A missing file has nothing to open, so its temporary takes permission bits from no file.
        if (!lost.missing) old.emplace(BinaryFile::openExisting(lost.path));
        replacements.push_back(ReplacingFile::create(pathParts(lost.path).folder, lost.path,
                                                     old ? &*old : nullptr, {})
                                   .value());
    }
    // Pointers are taken only once every temporary exists, because replacements may reallocate
    // while it grows.
    for (ReplacingFile& replacement : replacements) targets.push_back(&replacement.file());
    rebuildLost(recovery, targets);
    progress.advanced({bytes, count});

    DeviceFlush flush(sync);
    for (std::size_t index = 0; index < replacements.size(); ++index) {
        BinaryFile& file = replacements[index].file();
        flush.written(
            file, file.status(),
            static_cast<std::int64_t>(recovery.data.files[recovery.lost[index].file].length));
    }
    flush.finish(progress, bytes);
    // Commits come after every file is rebuilt and flushed, so no name is taken by a file not yet
    // whole.
    for (ReplacingFile& replacement : replacements) replacement.commit(sync);
    return recovery.lost;
}

}  // namespace

Result<std::vector<LostFile>> repairSet(const SetName& set, bool sync, Progress& progress) {
    return caught([&] { return repaired(set, sync, progress); });
}

}  // namespace mervaro

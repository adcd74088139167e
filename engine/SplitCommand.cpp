#include "engine/SplitCommand.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

#include "engine/StopRequest.h"
#include "engine/checksums/ChecksumText.h"
#include "engine/checksums/CopyHashes.h"
#include "engine/checksums/SecondReader.h"
#include "engine/copy/DeviceFlush.h"
#include "engine/copy/RangeCopier.h"
#include "engine/copy/RoomCheck.h"
#include "engine/recovery/RecoveryFileNames.h"
#include "engine/recovery/RecoveryPlan.h"
#include "engine/recovery/SplitRecovery.h"
#include "engine/sets/PartName.h"
#include "engine/sets/SetShape.h"
#include "engine/system/BinaryFile.h"
#include "engine/system/FileIdentity.h"
#include "engine/system/FileRemoval.h"
#include "engine/system/FolderNames.h"
#include "engine/system/Room.h"
#include "engine/text/PathParts.h"

namespace mervaro {

namespace {

// The bytes of a part copied between two reports of progress: a bar moves within a part of a
// gigabyte too, while a report costs nothing next to the copy.
constexpr std::int64_t kToldEvery = std::int64_t{4} << 20;

struct IdentityHash {
    std::size_t operator()(const FileIdentity& identity) const {
        return std::hash<std::uint64_t>()(identity.node * 31 + identity.device);
    }
};

// One split, from its source's opening to its last part.
class Split {
public:
    Split(const SplitRequest& request, Progress& progress)
        : request_(request), progress_(progress), flush_(request.sync) {}

    Done run();

private:
    std::int64_t checkedPartSize(std::int64_t sourceSize) const;
    void refuseSourceAmongPartsOrWithoutRoom(std::int64_t parts, std::int64_t sourceSize,
                                             std::int64_t partSize) const;
    void refuseUnwritableChecksums(std::int64_t parts) const;
    std::optional<RecoveryPlan> checkedRecoveryPlan(std::int64_t sourceSize, std::int64_t partSize,
                                                    std::int64_t parts) const;
    void startRecovery(const RecoveryPlan& plan);
    void refuseSameFile(const std::string& path, const FileStatus& part) const;
    BinaryFile openEmptied(const std::string& path, FileStatus& status) const;
    void writePart(std::int64_t number, std::int64_t offset, std::int64_t length);
    void removeEarlierChecksums() const;
    void removeEarlierRecovery() const;
    void writeChecksums();
    void writeRecovery();

    const SplitRequest& request_;
    Progress& progress_;
    std::optional<BinaryFile> source_;
    FileStatus sourceStatus_;
    RangeCopier copier_;
    // Where the split writes checksums: the hashing beside the copy.
    std::optional<CopyHashes> hashes_;
    // Where the split writes recovery data: its computing beside the copy.
    std::unique_ptr<SplitRecovery> recovery_;
    DeviceFlush flush_;
    // The parts written so far, by the file each is: a name that leads to one of them, or to
    // the source, must not be emptied and written over.
    std::unordered_map<FileIdentity, std::int64_t, IdentityHash> written_;
};

Done Split::run() {
    source_ = BinaryFile::openMeasurable(request_.source);
    const std::int64_t sourceSize = source_->size();
    sourceStatus_ = source_->status();

    const std::int64_t partSize = checkedPartSize(sourceSize);
    const std::int64_t parts = partCount(sourceSize, partSize);
    // Every refusal comes before the earlier checksum file goes or a part is written over.
    if (request_.checksums) refuseUnwritableChecksums(parts);
    const std::optional<RecoveryPlan> plan = checkedRecoveryPlan(sourceSize, partSize, parts);
    refuseSourceAmongPartsOrWithoutRoom(parts, sourceSize, partSize);
    if (request_.checksums || plan) hashes_.emplace(request_.checksums, request_.checksums);
    if (plan) startRecovery(*plan);
    progress_.started(
        {sourceSize, parts, partSize > sourceSize, request_.sync && DeviceFlush::afterCopy()});
    removeEarlierChecksums();
    removeEarlierRecovery();

    std::int64_t number = 1;
    std::int64_t offset = 0;
    do {
        stopIfRequested();
        progress_.advanced({offset, number - 1});
        // A part size of 0 or less only reaches here with an empty source, which it cuts
        // into one empty part.
        const std::int64_t length =
            std::max<std::int64_t>(0, std::min(partSize, sourceSize - offset));
        writePart(number, offset, length);
        offset += length;
        ++number;
    } while (offset < sourceSize);

    if (request_.checksums) writeChecksums();
    if (recovery_) writeRecovery();
    source_->close();
    source_.reset();
    progress_.advanced({sourceSize, parts});
    flush_.finish(progress_, sourceSize);
    return {parts, sourceSize};
}

// The part size is needed only once the source is open, and is checked there, once.
std::int64_t Split::checkedPartSize(std::int64_t sourceSize) const {
    if (!request_.partSize)
        throw Failure::rule(Operation::convertPartSize, "", Reason::partSizeNotANumber);
    // Such a part would never fill: stop before writing anything rather than loop.
    if (*request_.partSize <= 0 && sourceSize > 0)
        throw Failure::rule(Operation::none, "", Reason::partSizeTooSmall);
    return *request_.partSize;
}

// A part name that leads to the source (the source itself among the parts, or a link to it)
// would have the source emptied when its turn came, after the parts before it were written.
// A split that the folder's file system plainly cannot hold is refused before anything is
// written; what files of the parts' names hold now is given back as each is emptied. Each
// name is looked at once for both.
void Split::refuseSourceAmongPartsOrWithoutRoom(std::int64_t parts, std::int64_t sourceSize,
                                                std::int64_t partSize) const {
    std::int64_t reclaimed = 0;
    for (std::int64_t number = 1; number <= parts; ++number) {
        const std::string path = partName(request_.partPrefix, number);
        const std::optional<FileAtName> there = fileAt(path);
        if (!there) continue;
        if (there->identity == sourceStatus_.identity)
            throw Failure::rule(Operation::create, path, Reason::isTheSource);
        reclaimed += there->regularSize.value_or(0);
    }
    const std::string folder = pathParts(request_.partPrefix).folder;
    const Writing writing{std::max<std::int64_t>(0, sourceSize - reclaimed),
                          std::max<std::int64_t>(0, std::min(partSize, sourceSize)),
                          mayShareBlocks(folder, request_.source), true};
    if (const std::optional<Failure> refusal =
            roomRefusal(roomAt(folder), request_.partPrefix, writing))
        throw *refusal;
}

// The checksum file must be one that can be made and that reading it back accepts: refused
// before any part is written, rather than after the last.
void Split::refuseUnwritableChecksums(std::int64_t parts) const {
    const std::string path = checksumFileName(request_.partPrefix);
    if (parts > kMostParts) {
        Failure failure = Failure::about(parts + 1, path, Reason::checksumTooManyLines);
        failure.operation = Operation::create;
        throw failure;
    }
    // The last part's name is the longest.
    for (const std::string& name :
         {pathParts(partName(request_.partPrefix, parts)).name, pathParts(request_.source).name})
        if (!fitsChecksumLine(name))
            throw Failure::rule(Operation::create, path, Reason::checksumNameUnwritable, name);
    refuseNameNoFileCanTake(path, Operation::create);
    // Kept, as the source, by removeEarlierChecksums: writing the checksums would empty it.
    if (identityOf(path) == sourceStatus_.identity)
        throw Failure::rule(Operation::create, path, Reason::isTheSource);
}

// Recovery data is refused before any part is written where the format cannot cover the parts
// or its file cannot be made. An empty source has nothing to rebuild: it gets none.
std::optional<RecoveryPlan> Split::checkedRecoveryPlan(std::int64_t sourceSize,
                                                       std::int64_t partSize,
                                                       std::int64_t parts) const {
    if (!request_.recovery || sourceSize == 0) return std::nullopt;
    const std::string path = recoveryIndexName(request_.partPrefix);
    std::optional<RecoveryPlan> plan =
        recoveryPlan(sourceSize, partSize, parts, *request_.recovery);
    if (!plan) {
        Failure failure = Failure::about(kMostInputSlices, path, Reason::recoveryTooManyParts);
        failure.operation = Operation::create;
        throw failure;
    }
    refuseNameNoFileCanTake(path, Operation::create);
    if (identityOf(path) == sourceStatus_.identity)
        throw Failure::rule(Operation::create, path, Reason::isTheSource);
    return plan;
}

// The input slices are numbered in the order of the parts' ids, which hold the MD5 of each
// part's first bytes: those are read before the copy, so the recovery slices can be computed
// beside it.
void Split::startRecovery(const RecoveryPlan& plan) {
    constexpr std::int64_t kFirstBytes = 16384;
    if (!sourceStatus_.positioned)
        throw Failure::rule(Operation::read, request_.source, Reason::notRereadable);
    SecondReader reader(*source_);
    std::vector<std::string> names;
    std::vector<Md5Digest> firstBytes;
    std::vector<std::byte> buffer(kFirstBytes);
    for (std::int64_t index = 0; index < plan.parts; ++index) {
        names.push_back(pathParts(partName(request_.partPrefix, index + 1)).name);
        const auto wanted = static_cast<std::size_t>(std::min(kFirstBytes, plan.partLength(index)));
        std::size_t got = 0;
        while (got < wanted) {
            const std::size_t read =
                reader.readAt(std::span(buffer).subspan(got, wanted - got),
                              index * plan.partSize + static_cast<std::int64_t>(got));
            if (read == 0)
                throw Failure::rule(Operation::read, request_.source, Reason::endedEarly);
            got += read;
        }
        firstBytes.push_back(md5Of(std::span(buffer).first(wanted)));
    }
    recovery_ = std::make_unique<SplitRecovery>(plan, std::move(names), std::move(firstBytes));
    recovery_->beside(*hashes_);
}

// A name nothing has yet makes a new file; an existing one (a file, a link, a pipe) is opened
// as it is, and emptied only once it is known to be no file of this split.
BinaryFile Split::openEmptied(const std::string& path, FileStatus& status) const {
    BinaryFile file = BinaryFile::openForOverwrite(path);
    status = file.status();
    refuseSameFile(path, status);
    if (status.regular && status.size > 0) file.setSize(0);
    return file;
}

void Split::writePart(std::int64_t number, std::int64_t offset, std::int64_t length) {
    const std::string path = partName(request_.partPrefix, number);
    FileStatus status;
    BinaryFile part = openEmptied(path, status);
    std::int64_t copied = 0;
    while (copied < length) {
        const std::int64_t wanted = std::min(kToldEvery, length - copied);
        const RangeCopier::End from{*source_, sourceStatus_, offset + copied};
        const RangeCopier::End to{part, status, copied};
        const std::int64_t moved =
            hashes_ ? hashes_->copy(copier_, from, to, wanted) : copier_.copy(from, to, wanted);
        copied += moved;
        if (moved < wanted) break;
        flush_.reached(part, status, copied);
        if (copied < length) progress_.advanced({offset + copied, number - 1});
    }
    if (copied < length) throw Failure::rule(Operation::read, source_->path(), Reason::endedEarly);
    if (hashes_) hashes_->endPiece();
    flush_.written(part, status, length);
    part.close();
    // Writing a pipe or a terminal twice loses nothing.
    if (status.positioned) written_.emplace(status.identity, number);
}

// A checksum file beside the parts speaks for an earlier split whose parts this one writes
// over: it goes before the first part is written, or a join of the new parts would be held to
// the old checksums. One that is the source itself is the source, and stays.
void Split::removeEarlierChecksums() const {
    const std::string path = checksumFileName(request_.partPrefix);
    if (identityOf(path) == sourceStatus_.identity) return;
    removeFile(path);
}

// Recovery data of an earlier split must never "repair" the parts this one writes back to the
// old bytes: it goes before the first part is written, with or without recovery data of its
// own. A file of such a name that is the source stays.
void Split::removeEarlierRecovery() const {
    const PathParts prefix = pathParts(request_.partPrefix);
    for (const std::string& name : folderNames(prefix.folder)) {
        if (!isRecoveryFileName(name, prefix.name)) continue;
        const std::string path = prefix.folder + name;
        if (identityOf(path) == sourceStatus_.identity) continue;
        removeFile(path);
    }
}

void Split::writeRecovery() {
    const auto partPath = [this](std::int64_t index) {
        return partName(request_.partPrefix, index + 1);
    };
    recovery_->finish(request_.partPrefix, partPath,
                      [this](const std::string& path, const SplitRecovery::Pieces& pieces) {
                          FileStatus status;
                          BinaryFile file = openEmptied(path, status);
                          std::int64_t written = 0;
                          for (const std::span<const std::byte> piece : pieces) {
                              file.writeBlock(piece);
                              written += static_cast<std::int64_t>(piece.size());
                          }
                          flush_.written(file, status, written);
                          file.close();
                      });
}

void Split::writeChecksums() {
    const CopyDigests digests = hashes_->finish();
    Checksums checksums;
    for (std::size_t index = 0; index < digests.pieces.size(); ++index) {
        const auto number = static_cast<std::int64_t>(index) + 1;
        checksums.parts.push_back(
            {digests.pieces[index], pathParts(partName(request_.partPrefix, number)).name});
    }
    checksums.whole = {*digests.whole, pathParts(request_.source).name};
    const std::string text = checksumText(checksums);
    FileStatus status;
    BinaryFile file = openEmptied(checksumFileName(request_.partPrefix), status);
    file.writeBlock(std::as_bytes(std::span(text)));
    flush_.written(file, status, static_cast<std::int64_t>(text.size()));
    file.close();
}

void Split::refuseSameFile(const std::string& path, const FileStatus& part) const {
    if (part.identity == sourceStatus_.identity)
        throw Failure::rule(Operation::create, path, Reason::isTheSource);
    const auto earlier = written_.find(part.identity);
    if (earlier != written_.end())
        throw Failure::rule(Operation::create, path, Reason::isAnEarlierPart,
                            partName(request_.partPrefix, earlier->second));
}

}  // namespace

Outcome split(const SplitRequest& request, Progress& progress) {
    if (request.source.empty()) return InputMissing{InputMissing::Input::source};
    if (request.partPrefix.empty()) return InputMissing{InputMissing::Input::partPrefix};
    try {
        return Split(request, progress).run();
    } catch (const Failure& failure) {
        return failure;
    }
}

}  // namespace mervaro

#include "engine/JoinCommand.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/StopRequest.h"
#include "engine/checksums/CopyHashes.h"
#include "engine/checksums/FileDigest.h"
#include "engine/copy/DeviceFlush.h"
#include "engine/copy/RangeCopier.h"
#include "engine/copy/RoomCheck.h"
#include "engine/sets/DestinationInSet.h"
#include "engine/system/BinaryFile.h"
#include "engine/system/FileIdentity.h"
#include "engine/system/ReplacingFile.h"
#include "engine/system/Room.h"
#include "engine/system/TemporaryFolder.h"
#include "engine/text/PathParts.h"

namespace mervaro {

namespace {

// The bytes the join will copy, where every source tells its size before it is read.
std::optional<std::int64_t> totalSize(const std::vector<std::string>& sources) {
    std::int64_t total = 0;
    for (const std::string& source : sources) {
        const std::optional<std::int64_t> size = regularFileSize(source);
        if (!size) return std::nullopt;
        total += *size;
    }
    return total;
}

// One join, from the destination's creation to its last source. A regular file is written
// under a temporary name and takes the destination's only once the join has succeeded.
class Join {
public:
    Join(const JoinRequest& request, Progress& progress)
        : request_(request), progress_(progress), flush_(request.sync) {}

    Done run();

private:
    void openTarget(const std::optional<std::int64_t>& total);
    std::int64_t joinSource(const std::string& path, std::int64_t offset);
    void finish(std::int64_t bytes);
    void refuseWithoutRoom(std::int64_t total, const Room& room,
                           const std::optional<Room>& elsewhere, std::int64_t replacedSize) const;
    void openDestination(const std::optional<std::int64_t>& total);
    ReplacingFile makeTemporary(const std::string& folder, const std::string& target,
                                const std::optional<BinaryFile>& existing,
                                std::optional<Room>& elsewhere) const;
    void writeIntoReplaced(std::int64_t bytes);
    std::vector<FileIdentity> sourceIdentities() const;
    void refuseSourceNamed(const FileIdentity& identity, const std::string& path) const;
    static Failure isASource(const std::string& path);
    BinaryFile& destination() { return destination_ ? *destination_ : replacement_->file(); }
    std::int64_t checkFirst(const BinaryFile& source, const FileStatus& status,
                            std::int64_t length);
    std::int64_t copy(const RangeCopier::End& from, const RangeCopier::End& to,
                      std::int64_t length);
    void checkPieces(const std::vector<Sha256Digest>& found);
    void checkWhole(const std::optional<Sha256Digest>& found) const;

    const JoinRequest& request_;
    Progress& progress_;
    // The file written: the temporary that replaces a regular file, or a device, a pipe or
    // standard output, written in place.
    std::optional<ReplacingFile> replacement_;
    std::optional<BinaryFile> destination_;
    // The regular file the temporary's bytes go into once they are whole and checked, where
    // the temporary cannot take its place.
    std::optional<BinaryFile> replaced_;
    FileStatus destinationStatus_;
    // Standard output, written from where it stands rather than at offsets.
    bool inTurn_ = false;
    RangeCopier copier_;
    // Where the sources are held to checksums and a failure drops what was written: the
    // hashing beside the copy, and how many sources it has vouched for.
    std::optional<CopyHashes> hashes_;
    std::size_t checked_ = 0;
    // Where the destination keeps every byte written to it: each source hashed before it is
    // copied, and the whole's hashing, where it is wanted, from those reads.
    bool checkFirst_ = false;
    std::optional<Sha256> wholeFirst_;
    DeviceFlush flush_;
};

Done Join::run() {
    const auto count = static_cast<std::int64_t>(request_.sources.size());
    if (request_.expected && request_.expected->sources.size() != request_.sources.size())
        throw Failure::rule(Operation::none, "", Reason::checksumCountDiffers);
    const std::optional<std::int64_t> total = totalSize(request_.sources);
    progress_.started({total, count, false, request_.sync && DeviceFlush::afterCopy()});
    openTarget(total);
    // Where the next source goes: every source before it copied in full, in order.
    std::int64_t offset = 0;
    for (std::int64_t index = 0; index < count; ++index) {
        stopIfRequested();
        offset += joinSource(request_.sources[static_cast<std::size_t>(index)], offset);
        if (!inTurn_) flush_.reached(destination(), destinationStatus_, offset);
        progress_.advanced({offset, index + 1});
    }
    const bool inPlace = replaced_.has_value();
    finish(offset);
    return {count, offset, inPlace};
}

// The file the sources go to, and how their checksums are held against them.
void Join::openTarget(const std::optional<std::int64_t>& total) {
    // Standard output is written from where it stands, as the shell left it (">>" among
    // others); a file the join opened, from its start.
    inTurn_ = BinaryFile::namesStandardStream(request_.destination);
    if (inTurn_) {
        destination_ = BinaryFile::standardOutput();
        destinationStatus_ = destination_->status();
        // The shell may have opened a source as standard output (">>" onto a part): found
        // before a byte is written to it.
        refuseSourceNamed(destinationStatus_.identity, request_.destination);
    } else {
        // A source spelled as the destination would be read while it is written; that much
        // is seen without asking the system for each source. Any other way to the
        // destination is found as the source is opened.
        for (const std::string& source : request_.sources)
            if (spelledAlike(source, request_.destination)) throw isASource(request_.destination);
        refuseDestinationInSet(request_.destination, request_.sources).value();
        openDestination(total);
    }
    // Only a temporary file is dropped with bytes of a source found damaged; standard output,
    // a device or a pipe keeps what it was given, so there a source's bytes are checked before
    // they are written.
    if (request_.expected) {
        const bool whole = request_.expected->whole.has_value();
        if (replacement_) {
            hashes_.emplace(whole);
        } else {
            checkFirst_ = true;
            if (whole) wholeFirst_.emplace();
        }
    }
}

// Copies one source to offset, and gives the bytes it copied.
std::int64_t Join::joinSource(const std::string& path, std::int64_t offset) {
    FileStatus status;
    BinaryFile source = BinaryFile::openExisting(path, status);
    // A name may lead to the destination, now that it exists: reading it while it grows
    // would never end.
    if (status.identity == destinationStatus_.identity) throw isASource(request_.destination);
    // A source whose size says nothing (a pipe, a file of /proc) is read to its end.
    const bool sized = status.regular && status.size > 0;
    std::int64_t wanted = sized ? status.size : std::numeric_limits<std::int64_t>::max();
    if (checkFirst_) {
        const std::int64_t checked = checkFirst(source, status, wanted);
        if (sized && checked < wanted)
            throw Failure::rule(Operation::read, source.path(), Reason::endedEarly);
        wanted = checked;
    }
    const std::int64_t copied =
        copy({source, status, 0},
             {destination(), destinationStatus_,
              inTurn_ ? std::nullopt : std::optional<std::int64_t>(offset)},
             wanted);
    if (sized && copied < wanted)
        throw Failure::rule(Operation::read, source.path(), Reason::endedEarly);
    source.close();
    return copied;
}

// Holds the joined bytes to their checksums, puts them on the device where that was asked,
// and only then gives them the destination's name.
void Join::finish(std::int64_t bytes) {
    if (hashes_) {
        const CopyDigests digests = hashes_->finish();
        checkPieces(digests.pieces);
        checkWhole(digests.whole);
    } else if (wholeFirst_) {
        checkWhole(wholeFirst_->finish());
    }
    if (replaced_) writeIntoReplaced(bytes);
    // Standard output is flushed where it is a file; a pipe or a terminal holds nothing.
    flush_.written(destination(), destinationStatus_, bytes);
    if (destination_) {
        destination_->close();
        destination_.reset();
    }
    flush_.finish(progress_, bytes);
    if (!replacement_) return;
    if (replacement_->inPlace())
        replacement_.reset();
    else
        replacement_->commit(request_.sync);
}

// The whole joined file, checked, goes into the replaced one, emptied first as a shell's ">"
// empties it, so that every name of that file sees the new bytes and its owner keeps it.
void Join::writeIntoReplaced(std::int64_t bytes) {
    replacement_->file().close();
    FileStatus builtStatus;
    BinaryFile built = BinaryFile::openExisting(replacement_->temporary(), builtStatus);
    replaced_->setSize(0);
    destinationStatus_ = replaced_->status();
    if (copier_.copy({built, builtStatus, 0}, {*replaced_, destinationStatus_, 0}, bytes) < bytes)
        throw Failure::rule(Operation::read, built.path(), Reason::endedEarly);
    built.close();
    destination_ = std::move(replaced_);
    replaced_.reset();
    destinationStatus_ = destination_->status();
}

// Hashes the source before any of its bytes are copied, and fails where they are not the ones
// its checksum gives. Returns how many bytes it hashed: the ones to copy.
std::int64_t Join::checkFirst(const BinaryFile& source, const FileStatus& status,
                              std::int64_t length) {
    // A pipe's bytes, once hashed, are gone.
    if (!status.positioned)
        throw Failure::rule(Operation::read, source.path(), Reason::notRereadable);
    const FileDigest found = digestFromStart(source, length, wholeFirst_ ? &*wholeFirst_ : nullptr);
    checkPieces({found.digest});
    return found.bytes;
}

std::int64_t Join::copy(const RangeCopier::End& from, const RangeCopier::End& to,
                        std::int64_t length) {
    if (!hashes_) return copier_.copy(from, to, length);
    const std::int64_t copied = hashes_->copy(copier_, from, to, length);
    hashes_->endPiece();
    checkPieces(hashes_->readyPieces());
    return copied;
}

// The digests of the sources after the ones checked so far, in order.
void Join::checkPieces(const std::vector<Sha256Digest>& found) {
    for (const Sha256Digest& digest : found) {
        const Sha256Digest& expected = request_.expected->sources[checked_];
        if (digest != expected) {
            Failure failure = Failure::about(static_cast<std::int64_t>(checked_) + 1,
                                             request_.sources[checked_], Reason::partDamaged);
            failure.operation = Operation::read;
            failure.expected = hexOf(expected);
            failure.found = hexOf(digest);
            throw failure;
        }
        ++checked_;
    }
}

void Join::checkWhole(const std::optional<Sha256Digest>& found) const {
    const std::optional<Sha256Digest>& expected = request_.expected->whole;
    if (!expected || found == expected) return;
    Failure failure = Failure::rule(Operation::write, request_.destination, Reason::wholeDamaged);
    failure.expected = hexOf(*expected);
    failure.found = hexOf(*found);
    throw failure;
}

// A joined file that the file systems it goes to plainly cannot hold is refused before its
// first byte. What the destination holds now is not counted as given back: it stays until the
// joined file is whole. Leftovers of earlier joins, removed, are. Written in place, the
// destination grows by what the joined file has beyond it while the temporary holds the whole.
void Join::refuseWithoutRoom(std::int64_t total, const Room& room,
                             const std::optional<Room>& elsewhere,
                             std::int64_t replacedSize) const {
    const std::string& temporary = replacement_->temporary();
    const std::string temporaryFolder = pathParts(temporary).folder;
    const bool sharesBlocks = std::all_of(
        request_.sources.begin(), request_.sources.end(),
        [&](const std::string& source) { return mayShareBlocks(temporaryFolder, source); });
    const std::int64_t built = total - replacement_->givenBack();
    const std::int64_t growth =
        replacement_->inPlace() ? std::max<std::int64_t>(0, total - replacedSize) : 0;
    const auto refuse = [&](const Room& at, const std::string& path, std::int64_t bytes,
                            bool shared) {
        if (const std::optional<Failure> refusal =
                roomRefusal(at, path, {bytes, total, shared, false}))
            throw *refusal;
    };
    if (elsewhere) {
        refuse(*elsewhere, temporary, built, sharesBlocks);
        refuse(room, request_.destination, growth, false);
    } else {
        refuse(room, request_.destination, built + growth, sharesBlocks);
    }
}

// An existing file of the destination's name is opened to see what it is, and is replaced
// only where it is a regular file; a device or a pipe is written in place. A file that is a
// source is refused before anything is made.
void Join::openDestination(const std::optional<std::int64_t>& total) {
    std::optional<BinaryFile> existing;
    if (!namesNothing(request_.destination)) {
        existing = BinaryFile::openForWriting(request_.destination);
        destinationStatus_ = existing->status();
        refuseSourceNamed(destinationStatus_.identity, request_.destination);
        if (!destinationStatus_.regular) {
            destination_ = std::move(existing);
            return;
        }
    }
    // A link stays and its file is replaced, beside itself, as cp writes through a link: the
    // room that counts is there.
    std::string target = request_.destination;
    if (existing && isLink(request_.destination)) {
        target = existing->finalPath();
        refuseDestinationInSet(target, request_.sources).value();
    }
    const std::string temporary = temporaryNameFor(target);
    if (const std::optional<FileIdentity> left = identityOf(temporary))
        refuseSourceNamed(*left, temporary);
    const std::string folder = pathParts(target).folder;
    const Room room = roomAt(folder);
    std::optional<Room> elsewhere;
    replacement_.emplace(makeTemporary(folder, target, existing, elsewhere));
    if (total) refuseWithoutRoom(*total, room, elsewhere, existing ? destinationStatus_.size : 0);
    if (replacement_->inPlace()) replaced_ = std::move(existing);
    destinationStatus_ = replacement_->file().status();
}

// The temporary the joined bytes are built in: beside the file that will hold them; where that
// folder takes no new file from this user though the file in it may be written (a read-only
// folder, another's), in the system's temporary folder, whose room elsewhere then tells.
ReplacingFile Join::makeTemporary(const std::string& folder, const std::string& target,
                                  const std::optional<BinaryFile>& existing,
                                  std::optional<Room>& elsewhere) const {
    const std::vector<FileIdentity> kept = sourceIdentities();
    const BinaryFile* replaced = existing ? &*existing : nullptr;
    Result<ReplacingFile> beside = ReplacingFile::create(folder, target, replaced, kept);
    if (beside || !existing) return std::move(beside).value();
    const std::optional<std::string> systemFolder = systemTemporaryFolder();
    if (!systemFolder) throw beside.failure();
    elsewhere = roomAt(*systemFolder);
    Result<ReplacingFile> there = ReplacingFile::create(*systemFolder, target, replaced, kept);
    if (!there) throw beside.failure();
    return std::move(there).value();
}

std::vector<FileIdentity> Join::sourceIdentities() const {
    std::vector<FileIdentity> identities;
    for (const std::string& source : request_.sources)
        if (const std::optional<FileIdentity> identity = identityOf(source))
            identities.push_back(*identity);
    return identities;
}

void Join::refuseSourceNamed(const FileIdentity& identity, const std::string& path) const {
    for (const std::string& source : request_.sources)
        if (identityOf(source) == identity) throw isASource(path);
}

Failure Join::isASource(const std::string& path) {
    return Failure::rule(Operation::create, path, Reason::isASource);
}

}  // namespace

Outcome join(const JoinRequest& request, Progress& progress) {
    if (request.destination.empty()) return InputMissing{InputMissing::Input::destination};
    if (request.sources.size() < 2) return InputMissing{InputMissing::Input::sources};
    try {
        return Join(request, progress).run();
    } catch (const Failure& failure) {
        return failure;
    }
}

}  // namespace mervaro

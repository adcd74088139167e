#include "engine/JoinCommand.h"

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
#include "engine/system/BinaryFile.h"
#include "engine/system/FileIdentity.h"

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

// One join, from the destination's creation to its last source.
class Join {
public:
    Join(const JoinRequest& request, Progress& progress)
        : request_(request), progress_(progress), flush_(request.sync) {}

    Done run();

private:
    void openDestination();
    void refuseSourceNamed() const;
    Failure isASource() const;
    std::int64_t checkFirst(const BinaryFile& source, const FileStatus& status,
                            std::int64_t length);
    std::int64_t copy(const RangeCopier::End& from, const RangeCopier::End& to,
                      std::int64_t length);
    void checkPieces(const std::vector<Sha256Digest>& found);
    void checkWhole(const std::optional<Sha256Digest>& found) const;
    void keepBytesBefore(std::size_t source);

    const JoinRequest& request_;
    Progress& progress_;
    std::optional<BinaryFile> destination_;
    FileStatus destinationStatus_;
    RangeCopier copier_;
    // Where the sources are held to checksums and the destination can be cut back: the
    // hashing beside the copy, and how many sources it has vouched for.
    std::optional<CopyHashes> hashes_;
    std::size_t checked_ = 0;
    // Where the destination keeps every byte written to it: each source hashed before it is
    // copied, and the whole's hashing, where it is wanted, from those reads.
    bool checkFirst_ = false;
    std::optional<Sha256> wholeFirst_;
    // Where each source copied so far begins in the destination, where it can be cut back:
    // the hashing lags behind the copy.
    std::vector<std::int64_t> starts_;
    DeviceFlush flush_;
};

Done Join::run() {
    const auto count = static_cast<std::int64_t>(request_.sources.size());
    if (request_.expected && request_.expected->sources.size() != request_.sources.size())
        throw Failure::rule(Operation::none, "", Reason::checksumCountDiffers);
    progress_.started({totalSize(request_.sources), count});
    // Standard output is written from where it stands, as the shell left it (">>" among
    // others); a file the join opened, from its start.
    const bool inTurn = BinaryFile::namesStandardStream(request_.destination);
    if (inTurn) {
        destination_ = BinaryFile::standardOutput();
        destinationStatus_ = destination_->status();
        // The shell may have opened a source as standard output (">>" onto a part): found
        // before a byte is written to it.
        refuseSourceNamed();
    } else {
        // A source spelled as the destination would be read while it is written; that much
        // is seen without asking the system for each source. Any other way to the
        // destination is found as the source is opened.
        for (const std::string& source : request_.sources)
            if (spelledAlike(source, request_.destination)) throw isASource();
        openDestination();
    }
    // Only a file the join made or emptied is cut back to the sources found whole; standard
    // output, a device or a pipe keeps what it was given, so there a source's bytes are
    // checked before they are written.
    const bool cutBack = !inTurn && destinationStatus_.regular;
    if (request_.expected) {
        const bool whole = request_.expected->whole.has_value();
        if (cutBack) {
            hashes_.emplace(whole);
        } else {
            checkFirst_ = true;
            if (whole) wholeFirst_.emplace();
        }
    }

    // Where the next source goes: every source before it copied in full, in order.
    std::int64_t offset = 0;
    for (std::int64_t index = 0; index < count; ++index) {
        stopIfRequested();
        FileStatus status;
        BinaryFile source =
            BinaryFile::openExisting(request_.sources[static_cast<std::size_t>(index)], status);
        // A name may lead to the destination, now that it exists: reading it while it grows
        // would never end.
        if (status.identity == destinationStatus_.identity) throw isASource();
        // A source whose size says nothing (a pipe, a file of /proc) is read to its end.
        const bool sized = status.regular && status.size > 0;
        std::int64_t wanted = sized ? status.size : std::numeric_limits<std::int64_t>::max();
        if (checkFirst_) {
            const std::int64_t checked = checkFirst(source, status, wanted);
            if (sized && checked < wanted)
                throw Failure::rule(Operation::read, source.path(), Reason::endedEarly);
            wanted = checked;
        }
        if (cutBack) starts_.push_back(offset);
        const std::int64_t copied =
            copy({source, status, 0},
                 {*destination_, destinationStatus_,
                  inTurn ? std::nullopt : std::optional<std::int64_t>(offset)},
                 wanted);
        if (sized && copied < wanted)
            throw Failure::rule(Operation::read, source.path(), Reason::endedEarly);
        offset += copied;
        source.close();
        progress_.advanced({offset, index + 1});
    }

    if (hashes_) {
        const CopyDigests digests = hashes_->finish();
        checkPieces(digests.pieces);
        checkWhole(digests.whole);
    } else if (wholeFirst_) {
        checkWhole(wholeFirst_->finish());
    }
    // Standard output is flushed where it is a file; a pipe or a terminal holds nothing.
    flush_.written(*destination_, destinationStatus_, offset);
    destination_->close();
    destination_.reset();
    flush_.finish(progress_, offset);
    return {count, offset};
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
            keepBytesBefore(checked_);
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

// A damaged source is found after later ones may have been copied: the destination keeps
// only the sources before it, which were found whole, as after any other failure.
void Join::keepBytesBefore(std::size_t source) {
    if (source >= starts_.size()) return;
    try {
        destination_->setSize(starts_[source]);
    } catch (const Failure&) {
        // The damaged source is the failure to tell; a destination that cannot be cut keeps
        // what it holds.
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

// A new destination can be none of the sources; an existing one is emptied only once no
// source is found to be it, as the sources' bytes would be lost with it.
void Join::openDestination() {
    if (std::optional<BinaryFile> made = BinaryFile::createNew(request_.destination)) {
        destination_ = std::move(*made);
        destinationStatus_ = destination_->status();
        return;
    }
    destination_ = BinaryFile::openForOverwrite(request_.destination);
    destinationStatus_ = destination_->status();
    refuseSourceNamed();
    if (destinationStatus_.regular && destinationStatus_.size > 0) destination_->setSize(0);
}

void Join::refuseSourceNamed() const {
    for (const std::string& source : request_.sources)
        if (identityOf(source) == destinationStatus_.identity) throw isASource();
}

Failure Join::isASource() const {
    return Failure::rule(Operation::create, request_.destination, Reason::isASource);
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

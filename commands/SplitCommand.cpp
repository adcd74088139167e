#include "commands/SplitCommand.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "commands/IntegerConversion.h"
#include "commands/FileIdentity.h"

namespace mervaro {

namespace {

constexpr char kFieldsMissing[] = "Некоторые поля не заполнены!";
constexpr char kPartLargerThanSource[] =
    "Размер получаемых блоков не может быть больше размера файла";

std::int64_t partSizeInBytes(const SplitPage& page) {
    return std::int64_t{toInteger(page.partSizeText())} * 1024;
}

std::string partPath(const SplitPage& page, std::int64_t number) {
    return page.folderText() + "Section" + std::to_string(number) + ".mvr";
}

}  // namespace

std::optional<Failure> SplitCommand::run(SplitPage& page) {
    reset();
    partNumber_ = 1;
    if (page.sourceText().empty() || page.folderText().empty() || page.partSizeText().empty()) {
        page.showError(kFieldsMissing);
        return std::nullopt;
    }
    try {
        split(page);
    } catch (const Failure& failure) {
        failed(page);
        return failure;
    }
    return std::nullopt;
}

void SplitCommand::reset() {
    pieces_.reset();
    behind_.reset();
    ahead_.reset();
    source_.reset();
    part_.reset();
    bytesLeftInSource_ = 0;
    bytesLeftInPart_ = 0;
    partNumber_ = 0;
}

void SplitCommand::split(SplitPage& page) {
    source_ = BinaryFile::openMeasurable(page.sourceText());
    bytesLeftInSource_ = source_->size();
    const std::int64_t sourceSize = bytesLeftInSource_;

    const std::int64_t partSize = partSizeInBytes(page);
    if (partSize > bytesLeftInSource_) page.showNotice(kPartLargerThanSource);
    // Such a part would never fill: stop before writing anything rather than loop.
    if (partSize <= 0 && bytesLeftInSource_ > 0)
        throw Failure("check part size", "", "a part size of 0 KB or less cannot cut a file");

    page.setSplitProgressMaximum(bytesLeftInSource_);
    page.setSplitStartEnabled(false);

    const FileIdentity sourceIdentity = source_->identity();
    pieces_ = PieceCopier::offered();
    const std::optional<PieceSource> measured = pieces_ ? pieces_->measure(*source_) : std::nullopt;
    if (!measured) pieces_.reset();
    sourceMayHoldHoles_ = measured && measured->mayHoldHoles;
    // Whether the next part may go to the second thread, as the last one written here tells.
    bool overlap = false;

    do {
        // The part written here; the second thread may hold the one before it and take the
        // one after it, so that it never waits for work.
        behind_ = std::move(ahead_);
        const std::int64_t offset = sourceSize - bytesLeftInSource_;
        if (!behind_) page.setSplitProgressPosition(offset);
        const std::string path = partPath(page, partNumber_);
        bytesLeftInPart_ = partSizeInBytes(page);
        // A part size of 0 KB or less only reaches here with an empty source, which it cuts
        // into one empty part; it must not add to what is left.
        const std::int64_t wanted =
            std::max<std::int64_t>(0, std::min(bytesLeftInPart_, bytesLeftInSource_));
        try {
            writePart(page, path, sourceIdentity, offset, wanted, overlap);
        } catch (const Failure&) {
            dropAhead();
            throw;
        }
        bytesLeftInPart_ -= wanted;
        bytesLeftInSource_ -= wanted;
        ++partNumber_;
        if (ahead_) {
            page.setSplitProgressPosition(offset + wanted);
            bytesLeftInSource_ -= ahead_->length;
            ++partNumber_;
        }
    } while (bytesLeftInSource_ > 0);

    source_->close();
    source_.reset();

    page.setSplitProgressPosition(0);
    page.setSplitStartEnabled(true);
    page.showNotice("Выбранный файл " + page.sourceText() + " успешно разбит на " +
                    std::to_string(partNumber_ - 1) + " част(и/ей) по " + page.partSizeText() +
                    " кб");
    page.clearSourceText();
}

// One stream through FileCopier, which reads from where the source stands.
PieceOutcome SplitCommand::copyPart(std::int64_t offset, std::int64_t length) {
    PieceOutcome outcome;
    try {
        if (length > 0) {
            if (pieces_) source_->setPosition(offset);
            outcome.copied = copier_.copy(*source_, *part_, length);
        }
    } catch (const Failure& failure) {
        outcome.failure = failure;
    }
    return outcome;
}

// Creating a part over an existing file empties it: that must not be the source under
// another name. A part that did not exist yet needs no such check, and is a regular file.
SplitCommand::CreatedPart SplitCommand::createPart(const std::string& path,
                                                   const FileIdentity& sourceIdentity) {
    if (std::optional<BinaryFile> made = BinaryFile::createNew(path))
        return {std::move(*made), true};
    if (identityOf(path) == sourceIdentity)
        throw Failure("create", path, "it is the file being split");
    return {BinaryFile::create(path), false};
}

// Creates the part, hands the next one to the second thread where that pays, and copies the
// part. Once the part before it is done too, the bar moves past both.
void SplitCommand::writePart(SplitPage& page, const std::string& path,
                             const FileIdentity& sourceIdentity, std::int64_t offset,
                             std::int64_t wanted, bool& overlap) {
    bool isNew = false;
    try {
        CreatedPart created = createPart(path, sourceIdentity);
        part_ = std::move(created.file);
        isNew = created.isNew;
    } catch (const Failure&) {
        settleBehind(page, "", offset);
        throw;
    }
    const bool asPiece = pieces_ && (isNew || pieces_->takesTarget(*part_));
    const std::int64_t nextWanted = std::min(bytesLeftInPart_, bytesLeftInSource_ - wanted);
    // The last part is written here, so that every part is settled when the loop ends. An
    // existing name may be no regular file, which takes its bytes in turn, here.
    if (asPiece && overlap && nextWanted > 0 && nextWanted < bytesLeftInSource_ - wanted) {
        const std::string nextPath = partPath(page, partNumber_ + 1);
        if (!identityOf(nextPath)) beginPart(nextPath, sourceIdentity, offset + wanted, nextWanted);
    }
    // FileCopier reads from where the source stands, which the second thread moves.
    if (!asPiece) settleBehind(page, path, offset);
    const PieceOutcome outcome =
        asPiece ? pieces_->copy({&*source_, offset, &*part_, 0, wanted, true, sourceMayHoldHoles_})
                : copyPart(offset, wanted);
    settleBehind(page, path, offset);
    if (outcome.failure) throw *outcome.failure;
    if (outcome.copied < wanted) throw sourceEndedEarly(*source_);
    overlap = asPiece && pieces_->overlapPays(*part_);
    part_->close();
    part_.reset();
}

// The second thread creates, copies and closes the part while the one before it is written
// here: creating files costs as much as copying small ones.
void SplitCommand::beginPart(const std::string& path, const FileIdentity& sourceIdentity,
                             std::int64_t offset, std::int64_t length) {
    ahead_ = std::make_unique<InFlight>(InFlight{path, length, std::nullopt});
    InFlight* part = ahead_.get();
    pieces_->begin([this, part, sourceIdentity, offset](const SideCopy& copy) {
        try {
            part->file = createPart(part->path, sourceIdentity).file;
        } catch (const Failure& failure) {
            return PieceOutcome{0, failure};
        }
        const Piece piece{&*source_,    offset, &*part->file,       0,
                          part->length, true,   sourceMayHoldHoles_};
        return copyWhole(copy, piece, *part->file);
    });
}

// Waits for the part before the one written here, if the second thread holds it, and moves
// the bar past it, to where the one written here starts. When it failed, that failure is the
// one that ends the command, and the later part written meanwhile is removed: the split
// failed before it.
void SplitCommand::settleBehind(SplitPage& page, const std::string& laterPart,
                                std::int64_t laterOffset) {
    if (!behind_) return;
    const PieceOutcome outcome = pieces_->finish();
    behind_.reset();
    if (outcome.failure) {
        std::error_code ignored;
        if (!laterPart.empty()) std::filesystem::remove(laterPart, ignored);
        throw *outcome.failure;
    }
    page.setSplitProgressPosition(laterOffset);
}

// After a failure, the part after the failed one is not kept. Outcomes come in the order
// the parts were handed over, the one before first.
void SplitCommand::dropAhead() {
    if (!ahead_) return;
    if (behind_) pieces_->finish();
    behind_.reset();
    pieces_->finish();
    std::error_code ignored;
    std::filesystem::remove(ahead_->path, ignored);
    ahead_.reset();
}

void SplitCommand::failed(SplitPage& page) {
    pieces_.reset();
    behind_.reset();
    ahead_.reset();
    source_.reset();
    part_.reset();
    page.setSplitStartEnabled(true);
    page.setSplitProgressPosition(0);
    page.clearSourceText();
}

}  // namespace mervaro

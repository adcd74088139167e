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
    inFlight_.reset();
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

    // Creating a part empties it: it must not be the source under another name.
    const FileIdentity sourceIdentity = source_->identity();
    pieces_ = PieceCopier::offered();
    if (pieces_ && !pieces_->sourceSize(*source_)) pieces_.reset();

    do {
        if (!inFlight_) reportPartStart(page);
        const std::string path = partPath(page, partNumber_);
        try {
            if (identityOf(path) == sourceIdentity)
                throw Failure("create", path, "it is the file being split");
            part_ = BinaryFile::create(path);
            bytesLeftInPart_ = partSizeInBytes(page);
        } catch (const Failure&) {
            settle(page, "");
            throw;
        }

        // A part size of 0 KB or less only reaches here with an empty source, which it cuts
        // into one empty part; it must not add to what is left.
        const std::int64_t wanted =
            std::max<std::int64_t>(0, std::min(bytesLeftInPart_, bytesLeftInSource_));
        const std::int64_t offset = sourceSize - bytesLeftInSource_;
        const bool asPiece = pieces_ && pieces_->takesTarget(*part_);
        if (asPiece && !inFlight_ && wanted < bytesLeftInSource_ &&
            pieces_->overlapPays(*part_, wanted)) {
            // The second thread writes through the file where it now stays until settled.
            inFlight_ = InFlight{wanted, std::move(*part_)};
            part_.reset();
            pieces_->begin({&*source_, offset, &inFlight_->part, 0, wanted, true});
        } else {
            // FileCopier reads from where the source stands, which the second thread moves.
            if (!asPiece) settle(page, path);
            const PieceOutcome outcome =
                asPiece ? pieces_->copy({&*source_, offset, &*part_, 0, wanted, true})
                        : copyPart(offset, wanted);
            settle(page, path);
            if (outcome.failure) throw *outcome.failure;
            if (outcome.copied < wanted) throw sourceEndedEarly(*source_);
            part_->close();
            part_.reset();
        }
        bytesLeftInPart_ -= wanted;
        bytesLeftInSource_ -= wanted;
        ++partNumber_;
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

void SplitCommand::reportPartStart(SplitPage& page) {
    page.setSplitProgressPosition(page.splitProgressMaximum() - bytesLeftInSource_);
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

// Waits for the part on the second thread, if there is one, and moves the bar past it. When
// it failed, that failure is the one that ends the command, and the later part written
// meanwhile is removed: the split failed before it.
void SplitCommand::settle(SplitPage& page, const std::string& laterPart) {
    if (!inFlight_) return;
    // The second thread works on the part where it stands until it has finished.
    const PieceOutcome outcome =
        finishPiece(*pieces_, inFlight_->length, *source_, inFlight_->part);
    inFlight_.reset();
    if (outcome.failure) {
        std::error_code ignored;
        if (!laterPart.empty()) std::filesystem::remove(laterPart, ignored);
        throw *outcome.failure;
    }
    reportPartStart(page);
}

void SplitCommand::failed(SplitPage& page) {
    pieces_.reset();
    inFlight_.reset();
    source_.reset();
    part_.reset();
    page.setSplitStartEnabled(true);
    page.setSplitProgressPosition(0);
    page.clearSourceText();
}

}  // namespace mervaro

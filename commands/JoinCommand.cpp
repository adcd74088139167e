#include "commands/JoinCommand.h"

#include <string>

#include "commands/FileIdentity.h"

namespace mervaro {

namespace {

constexpr char kNothingToJoin[] = "Не выбраны файлы для объединения или не указан конечный файл!";

}  // namespace

std::optional<Failure> JoinCommand::run(JoinPage& page) {
    reset();
    if (page.destinationText().empty() || page.sourceCount() < 2) {
        page.showError(kNothingToJoin);
        return std::nullopt;
    }
    page.setJoinStartEnabled(false);
    page.setJoinProgressMaximum(page.sourceCount());
    page.setJoinProgressPosition(0);
    try {
        join(page);
    } catch (const Failure& failure) {
        failed(page);
        return failure;
    }
    return std::nullopt;
}

void JoinCommand::reset() {
    pieces_.reset();
    destination_.reset();
    source_.reset();
    index_ = 0;
}

void JoinCommand::join(JoinPage& page) {
    const std::string destinationPath = page.destinationText();
    const int count = page.sourceCount();
    const std::optional<FileIdentity> existing =
        refuseDestinationAmongSources(page, destinationPath, count);
    destination_ = BinaryFile::create(destinationPath);
    // A link that named no file a moment ago may name the destination now that it exists:
    // reading it while it grows would never end. A destination that existed was checked.
    const FileIdentity written = destination_->identity();
    if (existing != written)
        for (int index = 0; index < count; ++index)
            if (identityOf(page.sourceAt(index)) == written) throw isASource(destinationPath);

    pieces_ = PieceCopier::offered();
    if (pieces_ && !pieces_->takesTarget(*destination_)) pieces_.reset();
    // Where the next source goes: every source before it copied in full, in order.
    std::int64_t offset = 0;

    // One stream: a second one would wait for the first, as the system lets one write into a
    // file at a time.
    for (index_ = 0; index_ < count; ++index_) {
        try {
            source_ = BinaryFile::openExisting(page.sourceAt(index_));
            // The name may have come to mean another file since the check above.
            if (source_->identity() == written) throw isASource(destinationPath);
        } catch (const Failure&) {
            cutAfter(offset);
            throw;
        }
        // A source of unknown size is read to its end.
        const std::optional<PieceSource> measured =
            pieces_ ? pieces_->measure(*source_) : std::nullopt;
        PieceOutcome outcome = measured
                                   ? pieces_->copy({&*source_, 0, &*destination_, offset,
                                                    measured->size, false, measured->mayHoldHoles})
                                   : copySource(offset);
        if (!outcome.failure && measured && outcome.copied < measured->size)
            outcome.failure = sourceEndedEarly(*source_);
        if (outcome.failure) {
            cutAfter(offset + outcome.copied);
            throw *outcome.failure;
        }
        offset += outcome.copied;
        source_->close();
        source_.reset();
        page.setJoinProgressPosition(index_);
    }
    // Holes at the end of the last sources have no bytes that would have set the size.
    if (pieces_) pieces_->setSize(*destination_, offset);

    destination_->close();
    destination_.reset();

    page.showNotice("Соединение файла произошло успешно. В результате образован файл: " +
                    page.destinationText());
    page.setJoinProgressPosition(0);
    page.setJoinStartEnabled(true);
}

// Creating the destination empties it, and a source that is the destination would be read
// while it is written: the destination must not be one of the files it is made of.
std::optional<FileIdentity> JoinCommand::refuseDestinationAmongSources(
    const JoinPage& page, const std::string& destinationPath, int count) {
    const std::optional<FileIdentity> destination = identityOf(destinationPath);
    for (int index = 0; index < count; ++index) {
        const std::string source = page.sourceAt(index);
        const std::optional<FileIdentity> identity = identityOf(source);
        const bool same = destination ? identity == destination
                                      : !identity && resolveToSamePath(source, destinationPath);
        if (same) throw isASource(destinationPath);
    }
    return destination;
}

Failure JoinCommand::isASource(const std::string& destinationPath) {
    return Failure("create", destinationPath, "it is one of the files being joined");
}

// One stream through FileCopier, which writes where the destination stands.
PieceOutcome JoinCommand::copySource(std::int64_t offset) {
    PieceOutcome outcome;
    try {
        if (pieces_) destination_->setPosition(offset);
        outcome.copied = copier_.copyToEnd(*source_, *destination_);
    } catch (const Failure& failure) {
        outcome.failure = failure;
    }
    return outcome;
}

// On the way to a failure, which says more than a failed cut would.
void JoinCommand::cutAfter(std::int64_t end) {
    if (!pieces_) return;
    try {
        pieces_->setSize(*destination_, end);
    } catch (const Failure&) {
    }
}

void JoinCommand::failed(JoinPage& page) {
    pieces_.reset();
    destination_.reset();
    source_.reset();
    page.setJoinProgressPosition(0);
    page.setJoinStartEnabled(true);
}

}  // namespace mervaro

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
    destination_.reset();
    source_.reset();
    index_ = 0;
}

void JoinCommand::join(JoinPage& page) {
    const std::string destinationPath = page.destinationText();
    const int count = page.sourceCount();
    refuseDestinationAmongSources(page, destinationPath, count);
    destination_ = BinaryFile::create(destinationPath);
    // A link that named no file a moment ago may name the destination now that it exists:
    // reading it while it grows would never end.
    const FileIdentity written = destination_->identity();
    for (int index = 0; index < count; ++index)
        if (identityOf(page.sourceAt(index)) == written) throw isASource(destinationPath);

    for (index_ = 0; index_ < count; ++index_) {
        source_ = BinaryFile::openExisting(page.sourceAt(index_));
        // The name may have come to mean another file since the check above.
        if (source_->identity() == written) throw isASource(destinationPath);
        copier_.copyToEnd(*source_, *destination_);
        source_->close();
        source_.reset();
        // Every byte read has been written, so the destination's position already stands
        // at its end, where the next source goes.
        page.setJoinProgressPosition(index_);
    }

    destination_->close();
    destination_.reset();

    page.showNotice("Соединение файла произошло успешно. В результате образован файл: " +
                    page.destinationText());
    page.setJoinProgressPosition(0);
    page.setJoinStartEnabled(true);
}

// Creating the destination empties it, and a source that is the destination would be read
// while it is written: the destination must not be one of the files it is made of.
void JoinCommand::refuseDestinationAmongSources(const JoinPage& page,
                                                const std::string& destinationPath, int count) {
    const std::optional<FileIdentity> destination = identityOf(destinationPath);
    for (int index = 0; index < count; ++index) {
        const std::string source = page.sourceAt(index);
        const std::optional<FileIdentity> identity = identityOf(source);
        const bool same = destination ? identity == destination
                                      : !identity && resolveToSamePath(source, destinationPath);
        if (same) throw isASource(destinationPath);
    }
}

Failure JoinCommand::isASource(const std::string& destinationPath) {
    return Failure("create", destinationPath, "it is one of the files being joined");
}

void JoinCommand::failed(JoinPage& page) {
    destination_.reset();
    source_.reset();
    page.setJoinProgressPosition(0);
    page.setJoinStartEnabled(true);
}

}  // namespace mervaro

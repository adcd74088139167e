#include "commands/JoinCommand.h"

#include <string>

#include "commands/SameFile.h"

namespace mervaro {

namespace {

constexpr char kNothingToJoin[] =
    "Не выбраны файлы для объединения или не указан конечный файл!";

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
    // Creating the destination empties it: it must not be one of the files it is made of.
    for (int index = 0; index < count; ++index) {
        if (namesSameFile(destinationPath, page.sourceAt(index)))
            throw Failure("create", destinationPath, "it is one of the files being joined");
    }
    destination_ = BinaryFile::create(destinationPath);

    for (index_ = 0; index_ < count; ++index_) {
        source_ = BinaryFile::openExisting(page.sourceAt(index_));
        copier_.copyToEnd(*source_, *destination_);
        source_->close();
        source_.reset();
        destination_->setPosition(destination_->size());
        page.setJoinProgressPosition(index_);
    }

    destination_->close();
    destination_.reset();

    page.showNotice("Соединение файла произошло успешно. В результате образован файл: " +
                    page.destinationText());
    page.setJoinProgressPosition(0);
    page.setJoinStartEnabled(true);
}

void JoinCommand::failed(JoinPage& page) {
    destination_.reset();
    source_.reset();
    page.setJoinProgressPosition(0);
    page.setJoinStartEnabled(true);
}

}  // namespace mervaro

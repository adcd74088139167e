#include "commands/JoinCommand.h"

#include <cstdint>
#include <limits>
#include <string>

#include "commands/BinaryFile.h"
#include "commands/FileIdentity.h"
#include "commands/RangeCopier.h"
#include "commands/StopRequest.h"

namespace mervaro {

namespace {

constexpr char kNothingToJoin[] = "Не выбраны файлы для объединения или не указан конечный файл!";

// One join, from the destination's creation to its notice.
class Join {
public:
    explicit Join(JoinPage& page) : page_(page) {}

    void run();

private:
    void openDestination(const std::string& path, int count);
    void refuseSourceNamed(int count) const;
    Failure isASource() const;

    JoinPage& page_;
    std::optional<BinaryFile> destination_;
    FileStatus destinationStatus_;
    RangeCopier copier_;
};

void Join::run() {
    const int count = page_.sourceCount();
    const std::string destination = page_.destinationText();
    // Standard output is written from where it stands, as the shell left it (">>" among
    // others); a file the join opened, from its start.
    const bool inTurn = BinaryFile::namesStandardStream(destination);
    if (inTurn) {
        destination_ = BinaryFile::standardOutput();
        destinationStatus_ = destination_->status();
    } else {
        // A source spelled as the destination would be read while it is written; that much
        // is seen without asking the system for each source. Any other way to the
        // destination is found as the source is opened.
        for (int index = 0; index < count; ++index)
            if (spelledAlike(page_.sourceAt(index), destination)) throw isASource();
        openDestination(destination, count);
    }

    // Where the next source goes: every source before it copied in full, in order.
    std::int64_t offset = 0;
    for (int index = 0; index < count; ++index) {
        stopIfRequested();
        FileStatus status;
        BinaryFile source = BinaryFile::openExisting(page_.sourceAt(index), status);
        // A name may lead to the destination, now that it exists: reading it while it grows
        // would never end.
        if (status.identity == destinationStatus_.identity) throw isASource();
        // A source whose size says nothing (a pipe, a file of /proc) is read to its end.
        const bool sized = status.regular && status.size > 0;
        const std::int64_t wanted = sized ? status.size : std::numeric_limits<std::int64_t>::max();
        const std::int64_t copied =
            copier_.copy({source, status, 0},
                         {*destination_, destinationStatus_,
                          inTurn ? std::nullopt : std::optional<std::int64_t>(offset)},
                         wanted);
        if (sized && copied < wanted)
            throw Failure("read", source.path(), "the file ended before its recorded size");
        offset += copied;
        source.close();
        page_.setJoinProgressPosition(index);
    }

    destination_->close();
    destination_.reset();

    page_.showNotice("Соединение файла произошло успешно. В результате образован файл: " +
                     page_.destinationText());
    page_.setJoinProgressPosition(0);
    page_.setJoinStartEnabled(true);
}

// A new destination can be none of the sources; an existing one is emptied only once no
// source is found to be it, as the sources' bytes would be lost with it.
void Join::openDestination(const std::string& path, int count) {
    if (std::optional<BinaryFile> made = BinaryFile::createNew(path)) {
        destination_ = std::move(*made);
        destinationStatus_ = destination_->status();
        return;
    }
    destination_ = BinaryFile::openForOverwrite(path);
    destinationStatus_ = destination_->status();
    refuseSourceNamed(count);
    if (destinationStatus_.regular && destinationStatus_.size > 0) destination_->setSize(0);
}

void Join::refuseSourceNamed(int count) const {
    for (int index = 0; index < count; ++index)
        if (identityOf(page_.sourceAt(index)) == destinationStatus_.identity) throw isASource();
}

Failure Join::isASource() const {
    return Failure("create", page_.destinationText(), "it is one of the files being joined");
}

}  // namespace

std::optional<Failure> JoinCommand::run(JoinPage& page) {
    if (page.destinationText().empty() || page.sourceCount() < 2) {
        page.showError(kNothingToJoin);
        return std::nullopt;
    }
    page.setJoinStartEnabled(false);
    page.setJoinProgressMaximum(page.sourceCount());
    page.setJoinProgressPosition(0);
    try {
        Join(page).run();
    } catch (const Failure& failure) {
        page.setJoinProgressPosition(0);
        page.setJoinStartEnabled(true);
        return failure;
    }
    return std::nullopt;
}

}  // namespace mervaro

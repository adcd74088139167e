#include "commands/SplitCommand.h"

#include <algorithm>
#include <string>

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
    source_.reset();
    part_.reset();
    bytesLeftInSource_ = 0;
    bytesLeftInPart_ = 0;
    partNumber_ = 0;
}

void SplitCommand::split(SplitPage& page) {
    source_ = BinaryFile::openMeasurable(page.sourceText());
    bytesLeftInSource_ = source_->size();

    const std::int64_t partSize = partSizeInBytes(page);
    if (partSize > bytesLeftInSource_) page.showNotice(kPartLargerThanSource);
    // Such a part would never fill: stop before writing anything rather than loop.
    if (partSize <= 0 && bytesLeftInSource_ > 0)
        throw Failure("check part size", "", "a part size of 0 KB or less cannot cut a file");

    page.setSplitProgressMaximum(bytesLeftInSource_);
    page.setSplitStartEnabled(false);

    // Creating a part empties it: it must not be the source under another name.
    const FileIdentity sourceIdentity = source_->identity();

    do {
        page.setSplitProgressPosition(page.splitProgressMaximum() - bytesLeftInSource_);
        const std::string path = partPath(page, partNumber_);
        if (identityOf(path) == sourceIdentity)
            throw Failure("create", path, "it is the file being split");
        part_ = BinaryFile::create(path);
        bytesLeftInPart_ = partSizeInBytes(page);

        // A part size of 0 KB or less only reaches here with an empty source, which it cuts
        // into one empty part; it must not add to what is left.
        const std::int64_t wanted =
            std::max<std::int64_t>(0, std::min(bytesLeftInPart_, bytesLeftInSource_));
        if (wanted > 0 && copier_.copy(*source_, *part_, wanted) < wanted)
            throw Failure("read", source_->path(), "the file ended before its recorded size");
        bytesLeftInPart_ -= wanted;
        bytesLeftInSource_ -= wanted;

        part_->close();
        part_.reset();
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

void SplitCommand::failed(SplitPage& page) {
    source_.reset();
    part_.reset();
    page.setSplitStartEnabled(true);
    page.setSplitProgressPosition(0);
    page.clearSourceText();
}

}  // namespace mervaro

#include "commands/SplitCommand.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "commands/BinaryFile.h"
#include "commands/IntegerConversion.h"
#include "commands/PartName.h"
#include "commands/RangeCopier.h"
#include "commands/StopRequest.h"

namespace mervaro {

namespace {

constexpr char kFieldsMissing[] = "Некоторые поля не заполнены!";
constexpr char kPartLargerThanSource[] =
    "Размер получаемых блоков не может быть больше размера файла";

std::int64_t partSizeInBytes(const SplitPage& page) {
    return std::int64_t{toInteger(page.partSizeText())} * 1024;
}

std::string partPath(const SplitPage& page, std::int64_t number) {
    return partName(page.folderText(), number);
}

struct IdentityHash {
    std::size_t operator()(const FileIdentity& identity) const {
        return std::hash<std::uint64_t>()(identity.node * 31 + identity.device);
    }
};

// One split, from its source's opening to its notice.
class Split {
public:
    explicit Split(SplitPage& page) : page_(page) {}

    void run();

private:
    void refuseSameFile(const std::string& path, const FileStatus& part) const;
    void writePart(std::int64_t number, std::int64_t offset, std::int64_t length);

    SplitPage& page_;
    std::optional<BinaryFile> source_;
    FileStatus sourceStatus_;
    RangeCopier copier_;
    // The parts written so far, by the file each is: a name that leads to one of them, or to
    // the source, must not be emptied and written over.
    std::unordered_map<FileIdentity, std::int64_t, IdentityHash> written_;
};

void Split::run() {
    source_ = BinaryFile::openMeasurable(page_.sourceText());
    const std::int64_t sourceSize = source_->size();
    sourceStatus_ = source_->status();

    const std::int64_t partSize = partSizeInBytes(page_);
    if (partSize > sourceSize) page_.showNotice(kPartLargerThanSource);
    // Such a part would never fill: stop before writing anything rather than loop.
    if (partSize <= 0 && sourceSize > 0)
        throw Failure("check part size", "", "a part size of 0 KB or less cannot cut a file");

    page_.setSplitProgressMaximum(sourceSize);
    page_.setSplitStartEnabled(false);

    std::int64_t number = 1;
    std::int64_t offset = 0;
    do {
        stopIfRequested();
        page_.setSplitProgressPosition(offset);
        // A part size of 0 KB or less only reaches here with an empty source, which it cuts
        // into one empty part.
        const std::int64_t length =
            std::max<std::int64_t>(0, std::min(partSizeInBytes(page_), sourceSize - offset));
        writePart(number, offset, length);
        offset += length;
        ++number;
    } while (offset < sourceSize);

    source_->close();
    source_.reset();

    page_.setSplitProgressPosition(0);
    page_.setSplitStartEnabled(true);
    page_.showNotice("Выбранный файл " + page_.sourceText() + " успешно разбит на " +
                     std::to_string(number - 1) + " част(и/ей) по " + page_.partSizeText() + " кб");
    page_.clearSourceText();
}

void Split::writePart(std::int64_t number, std::int64_t offset, std::int64_t length) {
    // A name nothing has yet makes a new file; an existing one (a file, a link, a pipe) is
    // opened as it is.
    const std::string path = partPath(page_, number);
    BinaryFile part = BinaryFile::openForOverwrite(path);
    const FileStatus status = part.status();
    refuseSameFile(path, status);
    // Emptied only now that it is known to be no file of this split.
    if (status.regular && status.size > 0) part.setSize(0);
    const std::int64_t copied =
        copier_.copy({*source_, sourceStatus_, offset}, {part, status, 0}, length);
    if (copied < length)
        throw Failure("read", source_->path(), "the file ended before its recorded size");
    part.close();
    // Writing a pipe or a terminal twice loses nothing.
    if (status.positioned) written_.emplace(status.identity, number);
}

void Split::refuseSameFile(const std::string& path, const FileStatus& part) const {
    if (part.identity == sourceStatus_.identity)
        throw Failure("create", path, "it is the file being split");
    const auto earlier = written_.find(part.identity);
    if (earlier != written_.end())
        throw Failure("create", path,
                      "it is the same file as " + quoted(partPath(page_, earlier->second)) +
                          ", written before it");
}

}  // namespace

std::optional<Failure> SplitCommand::run(SplitPage& page) {
    if (page.sourceText().empty() || page.folderText().empty() || page.partSizeText().empty()) {
        page.showError(kFieldsMissing);
        return std::nullopt;
    }
    try {
        Split(page).run();
    } catch (const Failure& failure) {
        page.setSplitStartEnabled(true);
        page.setSplitProgressPosition(0);
        page.clearSourceText();
        return failure;
    }
    return std::nullopt;
}

}  // namespace mervaro

#include "commands/SplitCommand.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "commands/BinaryFile.h"
#include "commands/DeviceFlush.h"
#include "commands/PartName.h"
#include "commands/RangeCopier.h"
#include "commands/StopRequest.h"

namespace mervaro {

namespace {

struct IdentityHash {
    std::size_t operator()(const FileIdentity& identity) const {
        return std::hash<std::uint64_t>()(identity.node * 31 + identity.device);
    }
};

// The parts a source of this size makes: an empty source still makes one, empty part.
std::int64_t partCount(std::int64_t sourceSize, std::int64_t partSize) {
    if (sourceSize == 0) return 1;
    return sourceSize / partSize + (sourceSize % partSize > 0 ? 1 : 0);
}

// One split, from its source's opening to its last part.
class Split {
public:
    Split(const SplitRequest& request, Progress& progress)
        : request_(request), progress_(progress), flush_(request.sync) {}

    Done run();

private:
    std::int64_t checkedPartSize(std::int64_t sourceSize) const;
    void refuseSameFile(const std::string& path, const FileStatus& part) const;
    void writePart(std::int64_t number, std::int64_t offset, std::int64_t length);

    const SplitRequest& request_;
    Progress& progress_;
    std::optional<BinaryFile> source_;
    FileStatus sourceStatus_;
    RangeCopier copier_;
    DeviceFlush flush_;
    // The parts written so far, by the file each is: a name that leads to one of them, or to
    // the source, must not be emptied and written over.
    std::unordered_map<FileIdentity, std::int64_t, IdentityHash> written_;
};

Done Split::run() {
    source_ = BinaryFile::openMeasurable(request_.source);
    const std::int64_t sourceSize = source_->size();
    sourceStatus_ = source_->status();

    const std::int64_t partSize = checkedPartSize(sourceSize);
    const std::int64_t parts = partCount(sourceSize, partSize);
    progress_.started({sourceSize, parts, partSize > sourceSize});

    std::int64_t number = 1;
    std::int64_t offset = 0;
    do {
        stopIfRequested();
        progress_.advanced({offset, number - 1});
        // A part size of 0 or less only reaches here with an empty source, which it cuts
        // into one empty part.
        const std::int64_t length =
            std::max<std::int64_t>(0, std::min(partSize, sourceSize - offset));
        writePart(number, offset, length);
        offset += length;
        ++number;
    } while (offset < sourceSize);

    source_->close();
    source_.reset();
    progress_.advanced({sourceSize, parts});
    flush_.finish(progress_, sourceSize);
    return {parts, sourceSize};
}

// The part size is needed only once the source is open, and is checked there, once.
std::int64_t Split::checkedPartSize(std::int64_t sourceSize) const {
    if (!request_.partSize)
        throw Failure::rule(Operation::convertPartSize, "", Reason::partSizeNotANumber);
    // Such a part would never fill: stop before writing anything rather than loop.
    if (*request_.partSize <= 0 && sourceSize > 0)
        throw Failure::rule(Operation::none, "", Reason::partSizeTooSmall);
    return *request_.partSize;
}

void Split::writePart(std::int64_t number, std::int64_t offset, std::int64_t length) {
    // A name nothing has yet makes a new file; an existing one (a file, a link, a pipe) is
    // opened as it is.
    const std::string path = partName(request_.partPrefix, number);
    BinaryFile part = BinaryFile::openForOverwrite(path);
    const FileStatus status = part.status();
    refuseSameFile(path, status);
    // Emptied only now that it is known to be no file of this split.
    if (status.regular && status.size > 0) part.setSize(0);
    const std::int64_t copied =
        copier_.copy({*source_, sourceStatus_, offset}, {part, status, 0}, length);
    if (copied < length) throw Failure::rule(Operation::read, source_->path(), Reason::endedEarly);
    flush_.written(part, status, length);
    part.close();
    // Writing a pipe or a terminal twice loses nothing.
    if (status.positioned) written_.emplace(status.identity, number);
}

void Split::refuseSameFile(const std::string& path, const FileStatus& part) const {
    if (part.identity == sourceStatus_.identity)
        throw Failure::rule(Operation::create, path, Reason::isTheSource);
    const auto earlier = written_.find(part.identity);
    if (earlier != written_.end())
        throw Failure::rule(Operation::create, path, Reason::isAnEarlierPart,
                            partName(request_.partPrefix, earlier->second));
}

}  // namespace

Outcome split(const SplitRequest& request, Progress& progress) {
    if (request.source.empty()) return InputMissing{InputMissing::Input::source};
    if (request.partPrefix.empty()) return InputMissing{InputMissing::Input::partPrefix};
    try {
        return Split(request, progress).run();
    } catch (const Failure& failure) {
        return failure;
    }
}

}  // namespace mervaro

#include "engine/system/ReplacingFile.h"

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Failure.h"
#include "engine/system/FileRemoval.h"
#include "engine/text/PathParts.h"

namespace mervaro {

namespace {

void flushFolder(const std::string& target) {
    const std::string named = pathParts(target).folder;
    const std::string folder = named.empty() ? std::string(".") : named;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw Failure::system(Operation::flush, folder, errno);
    const int flushed = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (flushed != 0) throw Failure::system(Operation::flush, folder, error);
}

}  // namespace

ReplacingFile ReplacingFile::create(const std::string& target, const BinaryFile* replaced) {
    const std::string temporary = temporaryNameFor(target);
    removeFile(temporary);
    // O_EXCL: a name that came back since, a link among them, fails rather than be written.
    std::optional<BinaryFile> made = BinaryFile::createNew(temporary);
    if (!made) throw Failure::system(Operation::create, temporary, EEXIST);
    ReplacingFile file(std::move(*made), target);
    if (replaced) {
        struct stat status {};
        if (::fstat(replaced->descriptor(), &status) != 0)
            throw Failure::system(Operation::identify, replaced->path(), errno);
        if (::fchmod(file.file_.descriptor(), status.st_mode & 0777) != 0)
            throw Failure::system(Operation::create, temporary, errno);
    }
    return file;
}

void ReplacingFile::commit(bool durable) {
    file_.close();
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        throw Failure::system(Operation::create, target_, errno);
    pending_ = false;
    if (durable) flushFolder(target_);
}

}  // namespace mervaro

#include "engine/system/ReplacingFile.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Failure.h"
#include "engine/system/PendingTemporary.h"
#include "engine/text/PathParts.h"

namespace mervaro {

namespace {

// Enough names for the leftovers a few users may plant; past them the folder is taken.
constexpr int kAttempts = 16;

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

// Errors of a folder that takes no new file from this user, though a file in it may be written.
bool folderRefuses(long code) { return code == EACCES || code == EPERM || code == EROFS; }

// Whether what is under a temporary's name is a leftover of this user's joins: a file or a
// link of theirs. Root's temporaries take the replaced file's owner as they are made.
bool isOurLeftover(const struct stat& found, const struct stat* replaced) {
    if (!S_ISREG(found.st_mode) && !S_ISLNK(found.st_mode)) return false;
    const uid_t user = ::geteuid();
    return found.st_uid == user || (user == 0 && replaced && found.st_uid == replaced->st_uid);
}

}  // namespace

Result<ReplacingFile> ReplacingFile::create(const std::string& folder, const std::string& target,
                                            const BinaryFile* replaced,
                                            const std::vector<FileIdentity>& kept) {
    std::optional<struct stat> was;
    if (replaced) {
        was.emplace();
        if (::fstat(replaced->descriptor(), &*was) != 0)
            throw Failure::system(Operation::identify, replaced->path(), errno);
    }
    std::int64_t givenBack = 0;
    std::optional<BinaryFile> made;
    for (int attempt = 0; attempt < kAttempts && !made; ++attempt) {
        const std::string temporary = temporaryNameFor(target, folder, attempt);
        struct stat found {};
        if (::lstat(temporary.c_str(), &found) == 0) {
            const FileIdentity identity{static_cast<std::uint64_t>(found.st_dev),
                                        static_cast<std::uint64_t>(found.st_ino)};
            if (!isOurLeftover(found, was ? &*was : nullptr) ||
                std::ranges::find(kept, identity) != kept.end())
                continue;
            if (::unlink(temporary.c_str()) != 0) {
                if (errno == ENOENT) continue;
                if (folderRefuses(errno))
                    return Failure::system(Operation::create, temporary, errno);
                throw Failure::system(Operation::remove, temporary, errno);
            }
            if (S_ISREG(found.st_mode) && found.st_nlink == 1)
                givenBack += static_cast<std::int64_t>(found.st_blocks) * 512;
        } else if (errno != ENOENT) {
            throw Failure::system(Operation::create, temporary, errno);
        }
        // O_EXCL: a name that came back since, a link among them, fails rather than be written.
        try {
            made = BinaryFile::createNew(temporary);
        } catch (const Failure& failure) {
            if (failure.reason == Reason::system && folderRefuses(failure.systemCode))
                return failure;
            throw;
        }
    }
    if (!made)
        throw Failure::system(Operation::create, temporaryNameFor(target, folder, 0), EEXIST);
    ReplacingFile file(std::move(*made), target);
    file.givenBack_ = givenBack;
    file.inPlace_ = folder != pathParts(target).folder;
    if (was) {
        const int fd = file.file_.descriptor();
        // Another name of the file would keep its old bytes; an owner or a group the new file
        // cannot have would take the file from its owner.
        if (was->st_nlink > 1) file.inPlace_ = true;
        struct stat now {};
        if (::fstat(fd, &now) != 0)
            throw Failure::system(Operation::identify, file.temporary_, errno);
        const bool sameOwner = now.st_uid == was->st_uid && now.st_gid == was->st_gid;
        if (!file.inPlace_ && !sameOwner && ::fchown(fd, was->st_uid, was->st_gid) != 0) {
            if (errno != EPERM) throw Failure::system(Operation::create, file.temporary_, errno);
            file.inPlace_ = true;
        }
        // A temporary only read back into the file stays this user's own, whatever that one's
        // bits: it may be in a folder others read.
        if (::fchmod(fd, file.inPlace_ ? 0600 : was->st_mode & 0777) != 0)
            throw Failure::system(Operation::create, file.temporary_, errno);
    }
    return file;
}

void ReplacingFile::commit(bool durable) {
    file_.close();
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        throw Failure::system(Operation::create, target_, errno);
    pending_ = false;
    releasePendingTemporary();
    if (durable) flushFolder(target_);
}

}  // namespace mervaro

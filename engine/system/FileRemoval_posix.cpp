/*
 * Removes a file name and checks a name before a file is made there, both through lstat, so a link
 * is looked at itself rather than followed.
 */
#include "engine/system/FileRemoval.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace mervaro {

void removeFile(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        // A name that is absent or too long to exist leaves nothing to remove.
        if (errno == ENOENT || errno == ENAMETOOLONG) return;
        throw Failure::system(Operation::remove, path, errno);
    }
    if (S_ISDIR(status.st_mode)) return;
    // ENOENT here means the name went after lstat saw it, which counts as removed.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        throw Failure::system(Operation::remove, path, errno);
}

void refuseNameNoFileCanTake(const std::string& path, Operation operation) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        if (errno != ENOENT) throw Failure::system(operation, path, errno);
        return;
    }
    if (S_ISDIR(status.st_mode)) throw Failure::system(operation, path, EISDIR);
}

}  // namespace mervaro

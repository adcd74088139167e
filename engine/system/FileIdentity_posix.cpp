/*
 * Answers questions about a name with one stat or lstat call each, without opening the file. stat
 * follows links to what they lead to, while lstat looks at the name itself. A failed call becomes
 * an empty answer or false, so none of these functions throws.
 */
#include "engine/system/FileIdentity.h"

#include <cerrno>

#include <sys/stat.h>

namespace mervaro {

std::optional<FileIdentity> identityOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                        static_cast<std::uint64_t>(status.st_ino)};
}

std::optional<FileAtName> fileAt(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    // Identity and size come from one stat, so both describe the same file even if the name is
    // replaced meanwhile.
    return FileAtName{{static_cast<std::uint64_t>(status.st_dev),
                       static_cast<std::uint64_t>(status.st_ino)},
                      S_ISREG(status.st_mode) ? std::optional(std::int64_t{status.st_size})
                                              : std::nullopt};
}

std::optional<std::int64_t> regularFileSize(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return std::int64_t{status.st_size};
}

bool namesNothing(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0) return false;
    // ENOTDIR and ENAMETOOLONG count as nothing because no file can have such a name; any other
    // error, such as refused search permission, answers false.
    return errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG;
}

bool isLink(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

bool leadsToFolder(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool leadsToSpecialFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
           !S_ISDIR(status.st_mode);
}

// A link among the folders may lead elsewhere than ".." suggests, so only the text says.
bool spelledAlike(const std::string& first, const std::string& second) { return first == second; }

}  // namespace mervaro

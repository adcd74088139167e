/*
 * Decides whether two paths lead to one file, comparing device and inode when both exist and
 * resolved paths when neither does.
 */
#include "commands/SameFile.h"

#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace mervaro {

bool namesSameFile(const std::string& first, const std::string& second) {
    struct stat firstStatus {};
    struct stat secondStatus {};
    const bool firstExists = ::stat(first.c_str(), &firstStatus) == 0;
    const bool secondExists = ::stat(second.c_str(), &secondStatus) == 0;
    if (firstExists && secondExists)
        return firstStatus.st_dev == secondStatus.st_dev && firstStatus.st_ino == secondStatus.st_ino;
    // Only one of the two exists, so they cannot be one file.
    if (firstExists || secondExists) return false;

    // Any error while resolving either path makes the paths count as different.
    std::error_code error;
    const std::filesystem::path firstResolved = std::filesystem::weakly_canonical(first, error);
    if (error) return false;
    const std::filesystem::path secondResolved = std::filesystem::weakly_canonical(second, error);
    return !error && firstResolved == secondResolved;
}

}  // namespace mervaro

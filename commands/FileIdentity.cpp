#include "commands/FileIdentity.h"

#include <sys/stat.h>

namespace mervaro {

std::optional<FileIdentity> identityOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                        static_cast<std::uint64_t>(status.st_ino)};
}

std::optional<std::int64_t> regularFileSize(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return std::int64_t{status.st_size};
}

// A link among the folders may lead elsewhere than ".." suggests, so only the text says.
bool spelledAlike(const std::string& first, const std::string& second) { return first == second; }

}  // namespace mervaro

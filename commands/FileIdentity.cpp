#include "commands/FileIdentity.h"

#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace mervaro {

std::optional<FileIdentity> identityOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                        static_cast<std::uint64_t>(status.st_ino)};
}

bool resolveToSamePath(const std::string& first, const std::string& second) {
    std::error_code error;
    const std::filesystem::path firstResolved = std::filesystem::weakly_canonical(first, error);
    if (error) return false;
    const std::filesystem::path secondResolved = std::filesystem::weakly_canonical(second, error);
    return !error && firstResolved == secondResolved;
}

}  // namespace mervaro

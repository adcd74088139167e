#include "commands/SameFile.h"

#include <filesystem>
#include <system_error>

namespace mervaro {

bool namesSameFile(const std::string& first, const std::string& second) {
    namespace fs = std::filesystem;
    std::error_code error;
    const bool firstExists = fs::exists(first, error);
    const bool secondExists = fs::exists(second, error);
    if (firstExists && secondExists) return fs::equivalent(first, second, error);
    if (firstExists || secondExists) return false;
    const fs::path firstResolved = fs::weakly_canonical(first, error);
    if (error) return false;
    const fs::path secondResolved = fs::weakly_canonical(second, error);
    return !error && firstResolved == secondResolved;
}

}  // namespace mervaro

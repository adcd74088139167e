/*
 * On POSIX a path holds the name's bytes as they stand, so both conversions always give a value.
 */
#include "cli/NativePath.h"

namespace mervaro {

std::optional<std::filesystem::path> nativePath(const std::string& name) {
    return std::filesystem::path(name);
}

std::optional<std::string> textOf(const std::filesystem::path& path) { return path.native(); }

}  // namespace mervaro

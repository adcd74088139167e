/*
 * Gives the system's temporary folder as UTF-8 text, or nothing when the library reports an error.
 */
#include "engine/system/TemporaryFolder.h"

#include <filesystem>
#include <system_error>

namespace mervaro {

std::optional<std::string> systemTemporaryFolder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) return std::nullopt;
    // Appending an empty name adds the trailing separator.
    const std::u8string text = (folder / "").u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace mervaro

#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace mervaro {

// A UTF-8 name as the standard library's paths take it on this system; nothing when the
// system has no such name (a text that is not UTF-8, on Windows).
std::optional<std::filesystem::path> nativePath(const std::string& name);
// A path's name as the program holds names: UTF-8, or the bytes as they stand on POSIX.
std::optional<std::string> textOf(const std::filesystem::path& path);

}  // namespace mervaro

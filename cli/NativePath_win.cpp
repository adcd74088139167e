#include "cli/NativePath.h"

#include "commands/WideText_win.h"

namespace mervaro {

// The standard library would read a narrow text in the ANSI code page.
std::optional<std::filesystem::path> nativePath(const std::string& name) {
    if (const std::optional<std::wstring> wide = toWide(name)) return std::filesystem::path(*wide);
    return std::nullopt;
}

std::optional<std::string> textOf(const std::filesystem::path& path) {
    return toUtf8(path.native());
}

}  // namespace mervaro

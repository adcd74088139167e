#include "cli/ShellConventions.h"

#include <optional>

#include <windows.h>

#include "engine/system/WideText_win.h"

namespace mervaro {

namespace {

// What comes before the last part of a name: the folder the pattern's matches lie in, as
// the pattern spells it.
std::string folderOf(const std::string& pattern) {
    const std::size_t separator = pattern.find_last_of("\\/");
    if (separator != std::string::npos) return pattern.substr(0, separator + 1);
    // "C:*.mvr" looks in the current folder of drive C.
    return pattern.size() >= 2 && pattern[1] == ':' ? pattern.substr(0, 2) : std::string();
}

// The names of the files a pattern matches, in the order the system lists them; folders
// are left out, as they cannot be joined.
std::vector<std::string> matches(const std::string& pattern) {
    std::vector<std::string> found;
    const std::optional<std::wstring> wide = toWide(pattern);
    if (!wide) return found;
    WIN32_FIND_DATAW entry{};
    const HANDLE search = ::FindFirstFileW(wide->c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return found;
    const std::string folder = folderOf(pattern);
    do {
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        if (const std::optional<std::string> name = toUtf8(entry.cFileName))
            found.push_back(folder + *name);
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
    return found;
}

}  // namespace

std::vector<std::string> expandWildcards(const std::vector<std::string>& names) {
    std::vector<std::string> expanded;
    for (const std::string& name : names) {
        std::vector<std::string> found;
        if (name.find_first_of("*?") != std::string::npos) found = matches(name);
        if (found.empty())
            expanded.push_back(name);
        else
            expanded.insert(expanded.end(), found.begin(), found.end());
    }
    return expanded;
}

bool isSystemHelpRequest(std::string_view argument) { return argument == "/?"; }

}  // namespace mervaro

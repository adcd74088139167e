#include "engine/system/FolderNames.h"

#include <windows.h>

#include "engine/system/ApiPath_win.h"
#include "engine/system/SystemFailure_win.h"
#include "engine/system/WideText_win.h"

namespace mervaro {

// Through the long form of the folder's path, so that a folder whose path passes 260
// characters is listed as any other.
std::vector<std::string> folderNames(const std::string& folder) {
    const std::string path = folder.empty() ? "." : folder;
    std::wstring pattern = apiPath(path, Operation::list);
    if (!pattern.empty() && pattern.back() != L'\\') pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW found;
    const HANDLE listing = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                              FindExSearchNameMatch, nullptr, 0);
    if (listing == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {};
        throw lastErrorFailure(Operation::list, path);
    }
    std::vector<std::string> names;
    do {
        const std::wstring_view name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        // A name that is no valid UTF-16 names no part the program could have made.
        if (const std::optional<std::string> text = toUtf8(name)) names.push_back(*text);
    } while (::FindNextFileW(listing, &found));
    const DWORD error = ::GetLastError();
    ::FindClose(listing);
    if (error != ERROR_NO_MORE_FILES) {
        ::SetLastError(error);
        throw lastErrorFailure(Operation::list, path);
    }
    return names;
}

}  // namespace mervaro

/*
 * Windows forms of the same two operations. Both work through the attributes of the long path form
 * that apiPath gives. A folder is never deleted, and a name that is absent or cannot exist counts
 * as nothing to remove. refuseNameNoFileCanTake reports a folder as access denied.
 */
#include "engine/system/FileRemoval.h"

#include <windows.h>

#include "engine/system/ApiPath_win.h"
#include "engine/system/SystemFailure_win.h"

namespace mervaro {

// Through the long form of the path, as every other name the program touches.
void removeFile(const std::string& path) {
    const std::wstring name = apiPath(path, Operation::remove);
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        switch (::GetLastError()) {
            case ERROR_FILE_NOT_FOUND:
            case ERROR_PATH_NOT_FOUND:
            // An invalid or over-long name can hold no file, so it is treated as absent.
            case ERROR_INVALID_NAME:
            case ERROR_FILENAME_EXCED_RANGE:
                return;
            default:
                throw lastErrorFailure(Operation::remove, path);
        }
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return;
    const BOOL removed = ::DeleteFileW(name.c_str());
    // The file may vanish between reading its attributes and the delete; that still counts as
    // removed.
    if (!removed && ::GetLastError() != ERROR_FILE_NOT_FOUND)
        throw lastErrorFailure(Operation::remove, path);
}

void refuseNameNoFileCanTake(const std::string& path, Operation operation) {
    const std::wstring name = apiPath(path, operation);
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        // Only absence passes here; an invalid name is reported as a failure, unlike in
        // removeFile.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return;
        throw lastErrorFailure(operation, path);
    }
    // Windows opens no folder as a file, and says no more than this.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        ::SetLastError(ERROR_ACCESS_DENIED);
        throw lastErrorFailure(operation, path);
    }
}

}  // namespace mervaro

#include "engine/system/ReplacingFile.h"

#include <algorithm>
#include <optional>

#include <windows.h>

#include "engine/Failure.h"
#include "engine/system/ApiPath_win.h"
#include "engine/system/DeviceName_win.h"
#include "engine/system/FileRemoval.h"
#include "engine/system/PendingTemporary.h"
#include "engine/system/SystemFailure_win.h"
#include "engine/text/PathParts.h"

namespace mervaro {

namespace {

// Enough names for the leftovers a few users may plant; past them the folder is taken.
constexpr int kAttempts = 16;

// What is under a temporary's name, looked at without opening it: nothing, a folder, or a
// file (or link) of this size.
struct Found {
    bool folder = false;
    std::int64_t size = 0;
};

std::optional<Found> lookAt(const std::string& path) {
    const std::wstring name = apiPath(path, Operation::create);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(name.c_str(), GetFileExInfoStandard, &data)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::nullopt;
        throw lastErrorFailure(Operation::create, path);
    }
    return Found{(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                 (static_cast<std::int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow};
}

bool folderRefuses(long code) { return code == ERROR_ACCESS_DENIED; }

}  // namespace

// Windows gives the new file the rights its folder hands down, and its owner is whoever makes
// it; a read-only file to replace was refused when it was opened for writing, so there is no
// bit to carry over. A leftover this user may not remove is another's, and let be.
Result<ReplacingFile> ReplacingFile::create(const std::string& folder, const std::string& target,
                                            const BinaryFile* replaced,
                                            const std::vector<FileIdentity>& kept) {
    if (namesWindowsDevice(target))
        throw Failure::rule(Operation::create, target, Reason::deviceName);
    std::int64_t givenBack = 0;
    std::optional<BinaryFile> made;
    for (int attempt = 0; attempt < kAttempts && !made; ++attempt) {
        const std::string temporary = temporaryNameFor(target, folder, attempt);
        if (const std::optional<Found> found = lookAt(temporary)) {
            const std::optional<FileIdentity> identity = identityOf(temporary);
            if (found->folder || (identity && std::ranges::find(kept, *identity) != kept.end()))
                continue;
            try {
                removeFile(temporary);
            } catch (const Failure&) {
                continue;
            }
            givenBack += found->size;
        }
        try {
            made = BinaryFile::createNew(temporary);
        } catch (const Failure& failure) {
            if (failure.reason == Reason::system && folderRefuses(failure.systemCode))
                return failure;
            throw;
        }
    }
    if (!made) {
        ::SetLastError(ERROR_FILE_EXISTS);
        throw lastErrorFailure(Operation::create, temporaryNameFor(target, folder, 0));
    }
    ReplacingFile file(std::move(*made), target);
    file.givenBack_ = givenBack;
    file.inPlace_ = folder != pathParts(target).folder;
    BY_HANDLE_FILE_INFORMATION information{};
    // NTFS keeps hard links too: another name of the file would keep its old bytes.
    if (replaced && ::GetFileInformationByHandle(replaced->descriptor(), &information) &&
        information.nNumberOfLinks > 1)
        file.inPlace_ = true;
    return file;
}

// MOVEFILE_WRITE_THROUGH returns once the move is on the disk, so there is no folder to flush
// after it, durable or not.
void ReplacingFile::commit(bool) {
    file_.close();
    const std::wstring from = apiPath(temporary_, Operation::create);
    const std::wstring to = apiPath(target_, Operation::create);
    if (!::MoveFileExW(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw lastErrorFailure(Operation::create, target_);
    pending_ = false;
    releasePendingTemporary();
}

}  // namespace mervaro

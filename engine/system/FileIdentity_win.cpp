#include "engine/system/FileIdentity.h"

#include <string_view>

#include <windows.h>

#include "engine/Failure.h"
#include "engine/system/ApiPath_win.h"

namespace mervaro {

namespace {

// Opens nothing but the file's record: no access asked, every sharing allowed, and folders
// too (backup semantics), so a file another program holds open is still identified.
std::optional<FileIdentity> identityOfName(const std::wstring& name) {
    const HANDLE file =
        ::CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = ::GetFileInformationByHandle(file, &information);
    ::CloseHandle(file);
    if (!known) return std::nullopt;
    return FileIdentity{
        information.dwVolumeSerialNumber,
        (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

std::optional<std::wstring> nameForApi(const std::string& path) {
    try {
        return apiPath(path, Operation::identify);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

// Opening a named pipe, even only to identify it, takes the connection its server waits
// for; and a pipe is never a file being written.
bool isPipe(std::wstring_view name) {
    constexpr std::wstring_view kPipes = L"\\\\.\\pipe\\";
    return name.size() > kPipes.size() &&
           ::CompareStringOrdinal(name.data(), static_cast<int>(kPipes.size()), kPipes.data(),
                                  static_cast<int>(kPipes.size()), TRUE) == CSTR_EQUAL;
}

// A name in the system's device space, "\\.\": a device such as NUL, or a pipe.
bool isDevice(std::wstring_view name) {
    constexpr std::wstring_view kDevices = L"\\\\.\\";
    return name.starts_with(kDevices);
}

// Names in a folder are compared the way the file system does: without regard to case.
bool sameIgnoringCase(std::wstring_view first, std::wstring_view second) {
    return ::CompareStringOrdinal(first.data(), static_cast<int>(first.size()), second.data(),
                                  static_cast<int>(second.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

std::optional<FileIdentity> identityOf(const std::string& path) {
    const std::optional<std::wstring> name = nameForApi(path);
    if (!name || name->empty() || isPipe(*name)) return std::nullopt;
    return identityOfName(*name);
}

std::optional<FileAtName> fileAt(const std::string& path) {
    const std::optional<std::wstring> name = nameForApi(path);
    if (!name || name->empty() || isPipe(*name)) return std::nullopt;
    const HANDLE file =
        ::CreateFileW(name->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = ::GetFileInformationByHandle(file, &information);
    const bool regular = known && ::GetFileType(file) == FILE_TYPE_DISK &&
                         (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    ::CloseHandle(file);
    if (!known) return std::nullopt;
    return FileAtName{
        {information.dwVolumeSerialNumber,
         (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow},
        regular ? std::optional(static_cast<std::int64_t>(
                      (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow))
                : std::nullopt};
}

std::optional<std::int64_t> regularFileSize(const std::string& path) {
    const std::optional<std::wstring> name = nameForApi(path);
    if (!name || name->empty() || isPipe(*name)) return std::nullopt;
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (!::GetFileAttributesExW(name->c_str(), GetFileExInfoStandard, &attributes) ||
        (attributes.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0)
        return std::nullopt;
    return static_cast<std::int64_t>((std::uint64_t{attributes.nFileSizeHigh} << 32) |
                                     attributes.nFileSizeLow);
}

bool leadsToFolder(const std::string& path) {
    const std::optional<std::wstring> name = nameForApi(path);
    if (!name || name->empty()) return false;
    // A link to a folder carries the folder's attribute itself.
    const DWORD attributes = ::GetFileAttributesW(name->c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool namesNothing(const std::string& path) {
    const std::optional<std::wstring> name = nameForApi(path);
    // No file on Windows has a name that is not Unicode.
    if (!name) return true;
    if (name->empty() || isDevice(*name)) return false;
    // The attributes of the name itself: a link is not followed.
    if (::GetFileAttributesW(name->c_str()) != INVALID_FILE_ATTRIBUTES) return false;
    switch (::GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_FILENAME_EXCED_RANGE:
            return true;
        default:
            return false;
    }
}

bool isLink(const std::string& path) {
    const std::optional<std::wstring> name = nameForApi(path);
    if (!name || name->empty() || isDevice(*name)) return false;
    // A folder's listing tells the name's own attributes and, for a reparse point, its tag.
    WIN32_FIND_DATAW found{};
    const HANDLE listing = ::FindFirstFileExW(name->c_str(), FindExInfoBasic, &found,
                                              FindExSearchNameMatch, nullptr, 0);
    if (listing == INVALID_HANDLE_VALUE) return false;
    ::FindClose(listing);
    return (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
           IsReparseTagNameSurrogate(found.dwReserved0);
}

// Windows keeps no pipe or device in a folder: only a name in the device space leads to one.
bool leadsToSpecialFile(const std::string& path) {
    const std::optional<std::wstring> name = nameForApi(path);
    return name && isDevice(*name);
}

bool spelledAlike(const std::string& first, const std::string& second) {
    const std::optional<std::wstring> firstName = nameForApi(first);
    const std::optional<std::wstring> secondName = nameForApi(second);
    return firstName && secondName && !firstName->empty() &&
           sameIgnoringCase(*firstName, *secondName);
}

}  // namespace mervaro

#include "engine/system/Room.h"

#include <array>
#include <string_view>

#include <windows.h>

#include "engine/system/ApiPath_win.h"

namespace mervaro {

namespace {

constexpr std::int64_t kFatLargestFile = (std::int64_t{4} << 30) - 1;

// FAT12, FAT16 and FAT32 call themselves "FAT" or "FAT32"; exFAT has no such limit.
bool isFat(const std::wstring& path) {
    std::array<wchar_t, MAX_PATH + 1> root{};
    std::array<wchar_t, MAX_PATH + 1> system{};
    if (!::GetVolumePathNameW(path.c_str(), root.data(), static_cast<DWORD>(root.size())) ||
        !::GetVolumeInformationW(root.data(), nullptr, 0, nullptr, nullptr, nullptr,
                                 system.data(), static_cast<DWORD>(system.size())))
        return false;
    return std::wstring_view(system.data()).starts_with(L"FAT");
}

}  // namespace

Room roomAt(const std::string& folder) {
    Room room;
    std::wstring path;
    try {
        path = apiPath(folder.empty() ? "." : folder, Operation::none);
    } catch (const Failure&) {
        // A name Windows cannot take says nothing of room; the write itself will say why.
        return room;
    }
    ULARGE_INTEGER available{};
    ULARGE_INTEGER total{};
    if (::GetDiskFreeSpaceExW(path.c_str(), &available, &total, nullptr))
        room.freeBytes = freeBytesOf(total.QuadPart, available.QuadPart, 1);
    if (isFat(path)) room.largestFile = kFatLargestFile;
    return room;
}

// The copy on Windows never clones blocks.
bool mayShareBlocks(const std::string&, const std::string&) { return false; }

}  // namespace mervaro

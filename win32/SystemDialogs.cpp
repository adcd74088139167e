#include "win32/SystemDialogs.h"

#include <memory>
#include <vector>

#include <commdlg.h>
#include <shlobj.h>

#include "win32/ApplicationTitle.h"
#include "win32/FileDialog.h"

namespace mervaro {

namespace {

struct ItemIdListDeleter {
    void operator()(LPITEMIDLIST list) const { CoTaskMemFree(list); }
};

// Room for the long paths Windows accepts, not only MAX_PATH.
constexpr std::size_t kFileNameRoom = 32768;

}  // namespace

void SystemDialogs::showError(HWND owner, const std::wstring& text) {
    MessageBoxW(owner, text.c_str(), L"Ошибка", MB_OK | MB_ICONERROR);
}

void SystemDialogs::showNotice(const std::wstring& text) {
    // Without an owner the box is centred on the screen; task-modal keeps the window from
    // taking input while it is up.
    MessageBoxW(nullptr, text.c_str(), kApplicationTitle, MB_OK | MB_TASKMODAL);
}

std::optional<std::wstring> SystemDialogs::runFileDialog(HWND owner, const FileDialog& dialog) {
    std::vector<wchar_t> fileName(kFileNameRoom, L'\0');
    dialog.fileName().copy(fileName.data(), fileName.size() - 1);

    OPENFILENAMEW settings{};
    settings.lStructSize = sizeof settings;
    settings.hwndOwner = owner;
    settings.lpstrFilter = dialog.filter().c_str();
    settings.nFilterIndex = 1;
    settings.lpstrFile = fileName.data();
    settings.nMaxFile = static_cast<DWORD>(fileName.size());
    settings.lpstrTitle = dialog.title().empty() ? nullptr : dialog.title().c_str();
    settings.Flags = dialog.flags();

    const BOOL confirmed = dialog.kind() == FileDialog::Kind::Open ? GetOpenFileNameW(&settings)
                                                                   : GetSaveFileNameW(&settings);
    if (!confirmed) return std::nullopt;
    return std::wstring(fileName.data());
}

std::optional<std::wstring> SystemDialogs::browseForFolder(HWND owner, const std::wstring& title,
                                                           UINT flags) {
    wchar_t displayName[MAX_PATH + 1] = {};
    BROWSEINFOW settings{};
    settings.hwndOwner = owner;
    settings.pszDisplayName = displayName;
    settings.lpszTitle = title.c_str();
    settings.ulFlags = flags;

    const std::unique_ptr<ITEMIDLIST, ItemIdListDeleter> chosen(SHBrowseForFolderW(&settings));
    if (!chosen) return std::nullopt;
    wchar_t path[MAX_PATH + 1] = {};
    // An item with no file-system path gives no folder rather than a bare separator.
    if (!SHGetPathFromIDListW(chosen.get(), path)) return std::nullopt;
    return std::wstring(path);
}

}  // namespace mervaro

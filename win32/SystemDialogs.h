/*
 * Windows' own message boxes, file pickers and folder chooser behind the Dialogs interface, which
 * the window and the start-up code are handed.
 */
#pragma once

#include "win32/Dialogs.h"

namespace mervaro {

// The boxes and pickers of Windows itself.
class SystemDialogs final : public Dialogs {
public:
    void showError(HWND owner, const std::wstring& text) override;
    void showNotice(const std::wstring& text) override;
    std::optional<std::wstring> runFileDialog(HWND owner, const FileDialog& dialog) override;
    std::optional<std::wstring> browseForFolder(HWND owner, const std::wstring& title,
                                                UINT flags) override;
};

}  // namespace mervaro

#pragma once

#include <optional>
#include <string>

#include <windows.h>

namespace mervaro {

class FileDialog;

// Every modal box and picker the main window shows, behind one interface: the program
// hands the window the system's dialogs, tests hand it answers of their own.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Caption "Ошибка", the error icon, one OK button; modal over owner.
    virtual void showError(HWND owner, const std::wstring& text) = 0;
    // The application's title as caption, no icon, one OK button; modal, centred on the
    // screen.
    virtual void showNotice(const std::wstring& text) = 0;
    // Shows a file dialog with the settings of dialog, offering its last confirmed name.
    // Returns the confirmed path, or nothing when the user cancels.
    virtual std::optional<std::wstring> runFileDialog(HWND owner, const FileDialog& dialog) = 0;
    // Shows the shell's folder chooser with the given flags; returns the chosen folder's
    // path as the shell gives it, or nothing when the user cancels.
    virtual std::optional<std::wstring> browseForFolder(HWND owner, const std::wstring& title,
                                                        UINT flags) = 0;
};

}  // namespace mervaro

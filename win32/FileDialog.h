#pragma once

#include <string>

#include <windows.h>

#include <commdlg.h>

namespace mervaro {

class Dialogs;

// The settings of one of the window's file dialogs and the name last confirmed in it,
// which the dialog offers the next time it opens.
class FileDialog {
public:
    enum class Kind { Open, Save };

    // An empty title leaves the system's own title for the dialog's kind.
    FileDialog(Kind kind, std::wstring title, std::wstring filterDescription);

    Kind kind() const { return kind_; }
    const std::wstring& title() const { return title_; }
    // The filter in the system's form: description, pattern, each ending in a NUL.
    const std::wstring& filter() const { return filter_; }
    // One file, read-only box hidden, resizable; a typed name need not exist, and saving
    // over a file asks nothing.
    DWORD flags() const { return OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING; }
    const std::wstring& fileName() const { return fileName_; }

    // Shows the dialog; when the user confirms, remembers the chosen path and returns true.
    bool execute(Dialogs& dialogs, HWND owner);

private:
    Kind kind_;
    std::wstring title_;
    std::wstring filter_;
    std::wstring fileName_;
};

}  // namespace mervaro

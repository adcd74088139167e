#include "win32/FileDialog.h"

#include <optional>
#include <utility>

#include "win32/Dialogs.h"

namespace mervaro {

FileDialog::FileDialog(Kind kind, std::wstring title, std::wstring filterDescription)
    : kind_(kind),
      title_(std::move(title)),
      filter_(std::move(filterDescription) + L'\0' + L"*.*" + L'\0') {}

bool FileDialog::execute(Dialogs& dialogs, HWND owner) {
    std::optional<std::wstring> chosen = dialogs.runFileDialog(owner, *this);
    if (!chosen) return false;
    fileName_ = std::move(*chosen);
    return true;
}

}  // namespace mervaro

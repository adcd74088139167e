// Files dropped from a file manager: the split page takes the first as its source, the
// join list appends them in the order the file manager gave, the new file's field takes
// the first.
#include "win32/Main.h"

#include <shellapi.h>

namespace mervaro {

void TMain::acceptFileDrops() {
    for (const ControlId page : {TabSheet1, TabSheet2}) DragAcceptFiles(control(page), TRUE);
}

void TMain::takeDroppedFiles(HWND page, HDROP drop) {
    std::vector<std::wstring> paths;
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT index = 0; index < count; ++index) {
        const UINT length = DragQueryFileW(drop, index, nullptr, 0);
        std::wstring path(length + 1, L'\0');
        DragQueryFileW(drop, index, path.data(), length + 1);
        path.resize(length);
        paths.push_back(std::move(path));
    }
    // Where on the page the files were let go, in the page's client coordinates.
    POINT point{};
    DragQueryPoint(drop, &point);
    DragFinish(drop);
    // While a command runs, the pages' fields take no input, from a drop either.
    if (paths.empty() || !inputs_.inputs) return;

    if (page == control(TabSheet1)) {
        SetWindowTextW(control(Edit1), paths.front().c_str());
        return;
    }
    const HWND target = ChildWindowFromPointEx(page, point, CWP_SKIPINVISIBLE);
    if (target == control(ListBox1)) {
        for (const std::wstring& path : paths)
            SendMessageW(target, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(path.c_str()));
    } else if (target == control(Edit4)) {
        SetWindowTextW(target, paths.front().c_str());
    }
}

}  // namespace mervaro

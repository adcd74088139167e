// Files dropped from a file manager: the split page takes the first as its source, the
// join list appends them, numbered parts in number order (none where a part is a link), the
// new file's field takes the first.
#include "win32/Main.h"

#include <shellapi.h>

#include "engine/system/WideText_win.h"
#include "window/JoinListFiles.h"

namespace mervaro {

namespace {

// The names as the program holds them; a name with no UTF-8 form is no part and keeps its
// place.
std::vector<std::string> utf8Names(const std::vector<std::wstring>& paths) {
    std::vector<std::string> names;
    for (const std::wstring& path : paths) names.push_back(toUtf8(path).value_or(std::string()));
    return names;
}

// The dropped paths in the order the join list takes them, each as dropped where it kept its
// place.
std::vector<std::wstring> inJoinOrder(const std::vector<std::wstring>& paths,
                                      const std::vector<std::string>& names,
                                      const std::vector<std::string>& ordered) {
    std::vector<std::wstring> result;
    for (std::size_t index = 0; index < paths.size(); ++index)
        result.push_back(ordered[index] == names[index]
                             ? paths[index]
                             : toWide(ordered[index]).value_or(std::wstring()));
    return result;
}

}  // namespace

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
        // A file manager hands parts over in its own order (Section1, Section10, …, Section2):
        // the join list takes them in number order, which gives the split file back.
        const std::vector<std::string> names = utf8Names(paths);
        const JoinListFiles listed = joinListFiles(names);
        if (listed.error) {
            showError(*listed.error);
            return;
        }
        for (const std::wstring& path : inJoinOrder(paths, names, listed.names))
            SendMessageW(target, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(path.c_str()));
    } else if (target == control(Edit4)) {
        SetWindowTextW(target, paths.front().c_str());
    }
}

}  // namespace mervaro

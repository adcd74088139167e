// The pages filled with the files the program was started with.
#include "win32/Main.h"

#include "engine/system/WideText_win.h"
#include "window/OpenedFiles.h"

namespace mervaro {

namespace {

// Every name came from UTF-16 arguments or the file system, so each has its UTF-16 form.
std::wstring shown(const std::string& path) { return toWide(path).value_or(std::wstring()); }

}  // namespace

void TMain::openFiles(const OpenedFiles& opened) {
    if (opened.page == OpenedFiles::Page::split) {
        SetWindowTextW(control(Edit1), shown(opened.source).c_str());
        showPage(TabSheet1 - TabSheet1);
    } else {
        SetWindowTextW(control(Edit4), shown(opened.join.destination).c_str());
        for (const std::string& source : opened.join.sources)
            SendMessageW(control(ListBox1), LB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(shown(source).c_str()));
        showPage(TabSheet2 - TabSheet1);
    }
    if (opened.error) showError(*opened.error);
}

}  // namespace mervaro

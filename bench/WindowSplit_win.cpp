// Splits as a user of the window does: builds the window, fills the split page's fields,
// presses its start button and waits for the command's end. Prints the microseconds from
// the press to the end, which bench/run sets against mervaro-cli.exe's whole run under Wine.
#include <chrono>
#include <cstdio>

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include "win32/Design.h"
#include "win32/Dialogs.h"
#include "win32/Main.h"
#include "win32/SystemDesktop.h"

namespace {

// Dismisses every box at once, as a user who has read it would.
class DismissingDialogs final : public mervaro::Dialogs {
public:
    bool failed = false;

    void showError(HWND, const std::wstring& text) override {
        failed = true;
        std::fwprintf(stderr, L"%ls\n", text.c_str());
    }
    void showNotice(const std::wstring&) override {}
    std::optional<std::wstring> runFileDialog(HWND, const mervaro::FileDialog&) override {
        return std::nullopt;
    }
    std::optional<std::wstring> browseForFolder(HWND, const std::wstring&, UINT) override {
        return std::nullopt;
    }
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        std::fputs("usage: mervaro-window-split SOURCE FOLDER SIZE_KB\n", stderr);
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TAB_CLASSES | ICC_UPDOWN_CLASS |
                                                           ICC_PROGRESS_CLASS |
                                                           ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
    int status;
    {
        DismissingDialogs dialogs;
        // The program's own desktop calls, timed with the rest.
        mervaro::SystemDesktop desktop;
        mervaro::TMain window(GetModuleHandleW(nullptr), dialogs, desktop);
        SetWindowTextW(window.control(mervaro::Edit1), argv[1]);
        SetWindowTextW(window.control(mervaro::Edit2), argv[2]);
        SetWindowTextW(window.control(mervaro::Edit3), argv[3]);
        // A user presses the button once the window is on the screen, first drawn.
        ShowWindow(window.handle(), SW_SHOWNOACTIVATE);
        UpdateWindow(window.handle());
        const auto pressed = std::chrono::steady_clock::now();
        SendMessageW(window.control(mervaro::BitBtn3), BM_CLICK, 0, 0);
        window.waitForCommand();
        const auto split = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - pressed);
        std::printf("%lld\n", static_cast<long long>(split.count()));
        status = dialogs.failed ? 1 : 0;
    }
    CoUninitialize();
    return status;
}

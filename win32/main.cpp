/*
 * Starts the window alone, with no arguments read and no desktop: COM and the common controls are
 * set up, the message loop runs until the window is gone, and COM is released after it is
 * destroyed.
 */
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include "win32/Main.h"
#include "win32/SystemDialogs.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    // The folder chooser and the banner's decoder are COM objects of the shell and the
    // imaging component.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TAB_CLASSES | ICC_UPDOWN_CLASS |
                                                           ICC_PROGRESS_CLASS |
                                                           ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
    {
        mervaro::SystemDialogs dialogs;
        mervaro::TMain Main(instance, dialogs);
        ShowWindow(Main.handle(), show);
        MSG message;
        while (IsWindow(Main.handle()) && GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (Main.translateDialogMessage(message)) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    CoUninitialize();
    // The exit code is 0 whatever happened.
    return 0;
}

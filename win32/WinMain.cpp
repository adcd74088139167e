/*
 * Starts the program from its command line, read as UTF-16 and held as UTF-8. Help, the version or
 * a mistake in the arguments is answered without a window, on the console or in a box. Otherwise
 * the desktop and main window are made and shown, filled with the files named, and the message
 * loop runs until the window is gone. COM is set up first and released last.
 */
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include "engine/system/WideText_win.h"
#include "win32/ConsoleReply.h"
#include "win32/Main.h"
#include "win32/SystemDesktop.h"
#include "win32/SystemDialogs.h"
#include "window/OpenedFiles.h"
#include "window/StartArguments.h"
#include "window/StartReply.h"

namespace {

// The arguments as Windows holds them, in UTF-16, after the program's name.
mervaro::StartArguments startArguments() {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    // A command line Windows could not split counts as unreadable, and so does the whole set once
    // one argument has no UTF-8 form: none is dropped silently.
    bool readable = wide != nullptr;
    for (int index = 1; readable && index < count; ++index) {
        const std::optional<std::string> argument = mervaro::toUtf8(wide[index]);
        readable = argument.has_value();
        if (readable) arguments.push_back(*argument);
    }
    LocalFree(wide);
    return readable ? mervaro::readStartArguments(arguments) : mervaro::unreadableArguments();
}

// Where no console takes the help, the version or what was wrong, a box shows it.
int reply(const mervaro::StartReply& reply, mervaro::Dialogs& dialogs) {
    if (!mervaro::printReply(reply)) {
        const std::wstring text = mervaro::toWide(reply.text).value_or(std::wstring());
        if (reply.error)
            dialogs.showError(nullptr, text);
        else
            dialogs.showNotice(text);
    }
    // The status becomes the process's exit code.
    return reply.status;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    // The folder chooser and the banner's decoder are COM objects of the shell and the
    // imaging component.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TAB_CLASSES | ICC_UPDOWN_CLASS |
                                                           ICC_PROGRESS_CLASS |
                                                           ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
    int status = 0;
    {
        mervaro::SystemDialogs dialogs;
        const mervaro::StartArguments arguments = startArguments();
        if (const std::optional<mervaro::StartReply> answer =
                mervaro::replyWithoutWindow(arguments)) {
            status = reply(*answer, dialogs);
        } else {
            // Declared before Main, the desktop is destroyed after the window that was handed it.
            mervaro::SystemDesktop desktop;
            mervaro::TMain Main(instance, dialogs, desktop);
            ShowWindow(Main.handle(), show);
            if (const std::optional<mervaro::OpenedFiles> opened = mervaro::openedFiles(arguments))
                Main.openFiles(*opened);
            MSG message;
            // Ends when the window is destroyed, at WM_QUIT, or if GetMessageW fails.
            while (IsWindow(Main.handle()) && GetMessageW(&message, nullptr, 0, 0) > 0) {
                if (Main.translateDialogMessage(message)) continue;
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
    }
    CoUninitialize();
    return status;
}

// What the commands read from and show on the split and join pages. A command calls these
// on its own thread; each call is carried to the window's thread and waits there.
#include "win32/Main.h"

#include <commctrl.h>

#include "commands/WideText_win.h"

#include "win32/Dialogs.h"
#include "win32/WindowText.h"

namespace mervaro {

namespace {

// A text with no UTF-8 form (a lone surrogate typed or pasted into a field) reads as empty:
// any stand-in for the bad character could name another file.
std::string fieldText(HWND field) { return toUtf8(windowText(field)).value_or(std::string()); }

std::wstring boxText(const std::string& text) { return toWide(text).value_or(std::wstring()); }

}  // namespace

void TMain::showError(const std::string& text) {
    onWindowThread([&] {
        if (!closeRequested_) dialogs_.showError(handle_, boxText(text));
    });
}

void TMain::showNotice(const std::string& text) {
    // Once the user has closed the window, a command's notices have nobody to tell.
    onWindowThread([&] {
        if (!closeRequested_) dialogs_.showNotice(boxText(text));
    });
}

std::string TMain::sourceText() const {
    std::string text;
    onWindowThread([&] { text = fieldText(control(Edit1)); });
    return text;
}

std::string TMain::folderText() const {
    std::string text;
    onWindowThread([&] { text = fieldText(control(Edit2)); });
    return text;
}

std::string TMain::partSizeText() const {
    std::string text;
    onWindowThread([&] { text = fieldText(control(Edit3)); });
    return text;
}

void TMain::clearSourceText() {
    onWindowThread([&] { SetWindowTextW(control(Edit1), L""); });
}

void TMain::setSplitProgressMaximum(std::int64_t maximum) {
    onWindowThread([&] {
        splitScale_.setMaximum(maximum);
        SendMessageW(control(ProgressBar1), PBM_SETRANGE32, 0, splitScale_.barMaximum());
    });
}

std::int64_t TMain::splitProgressMaximum() const {
    std::int64_t maximum = 0;
    onWindowThread([&] { maximum = splitScale_.maximum(); });
    return maximum;
}

void TMain::setSplitProgressPosition(std::int64_t position) {
    onWindowThread([&] {
        SendMessageW(control(ProgressBar1), PBM_SETPOS, splitScale_.barValue(position), 0);
    });
}

void TMain::setSplitStartEnabled(bool enabled) {
    onWindowThread([&] { EnableWindow(control(BitBtn3), enabled); });
}

std::string TMain::destinationText() const {
    std::string text;
    onWindowThread([&] { text = fieldText(control(Edit4)); });
    return text;
}

int TMain::sourceCount() const {
    int count = 0;
    onWindowThread(
        [&] { count = static_cast<int>(SendMessageW(control(ListBox1), LB_GETCOUNT, 0, 0)); });
    return count;
}

std::string TMain::sourceAt(int index) const {
    std::string text;
    onWindowThread([&] {
        const HWND list = control(ListBox1);
        const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, index, 0);
        if (length == LB_ERR) return;
        std::wstring entry(static_cast<std::size_t>(length) + 1, L'\0');
        SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(entry.data()));
        entry.resize(static_cast<std::size_t>(length));
        text = toUtf8(entry).value_or(std::string());
    });
    return text;
}

void TMain::setJoinProgressMaximum(std::int64_t maximum) {
    onWindowThread([&] {
        joinScale_.setMaximum(maximum);
        SendMessageW(control(ProgressBar2), PBM_SETRANGE32, 0, joinScale_.barMaximum());
    });
}

void TMain::setJoinProgressPosition(std::int64_t position) {
    onWindowThread(
        [&] { SendMessageW(control(ProgressBar2), PBM_SETPOS, joinScale_.barValue(position), 0); });
}

void TMain::setJoinStartEnabled(bool enabled) {
    onWindowThread([&] { EnableWindow(control(BitBtn8), enabled); });
}

}  // namespace mervaro

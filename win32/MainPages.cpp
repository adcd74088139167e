// What the commands read from and show on the split and join pages, called on the window's
// thread by the runner.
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

void TMain::showError(const std::string& text) { dialogs_.showError(handle_, boxText(text)); }

void TMain::showNotice(const std::string& text) { dialogs_.showNotice(boxText(text)); }

std::string TMain::sourceText() const { return fieldText(control(Edit1)); }

std::string TMain::folderText() const { return fieldText(control(Edit2)); }

std::string TMain::partSizeText() const { return fieldText(control(Edit3)); }

void TMain::clearSourceText() { SetWindowTextW(control(Edit1), L""); }

void TMain::setSplitProgressMaximum(std::int64_t maximum) {
    splitScale_.setMaximum(maximum);
    SendMessageW(control(ProgressBar1), PBM_SETRANGE32, 0, splitScale_.barMaximum());
}

void TMain::setSplitProgressPosition(std::int64_t position) {
    SendMessageW(control(ProgressBar1), PBM_SETPOS, splitScale_.barValue(position), 0);
}

void TMain::setSplitStartEnabled(bool enabled) { EnableWindow(control(BitBtn3), enabled); }

std::string TMain::destinationText() const { return fieldText(control(Edit4)); }

int TMain::sourceCount() const {
    return static_cast<int>(SendMessageW(control(ListBox1), LB_GETCOUNT, 0, 0));
}

std::string TMain::sourceAt(int index) const {
    const HWND list = control(ListBox1);
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, index, 0);
    if (length == LB_ERR) return std::string();
    std::wstring entry(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(entry.data()));
    entry.resize(static_cast<std::size_t>(length));
    return toUtf8(entry).value_or(std::string());
}

void TMain::setJoinProgressMaximum(std::int64_t maximum) {
    joinScale_.setMaximum(maximum);
    SendMessageW(control(ProgressBar2), PBM_SETRANGE32, 0, joinScale_.barMaximum());
}

void TMain::setJoinProgressPosition(std::int64_t position) {
    SendMessageW(control(ProgressBar2), PBM_SETPOS, joinScale_.barValue(position), 0);
}

void TMain::setJoinStartEnabled(bool enabled) { EnableWindow(control(BitBtn8), enabled); }

}  // namespace mervaro

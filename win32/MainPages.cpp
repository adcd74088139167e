// What a command reads from the split and join pages and shows on them, on the window's
// thread.
#include "win32/Main.h"

#include <algorithm>

#include <commctrl.h>

#include "engine/system/WideText_win.h"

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

// The fields and the list keep their looks while they take no input: inputHeldBack holds it.
void TMain::setControls(const Controls& controls) {
    inputs_ = controls;
    EnableWindow(control(BitBtn3), controls.splitStartEnabled);
    EnableWindow(control(BitBtn8), controls.joinStartEnabled);
}

void TMain::setBarMaximum(Bar bar, std::int64_t maximum) {
    ProgressScale& scale = bar == Bar::split ? splitScale_ : joinScale_;
    scale.setMaximum(maximum);
    SendMessageW(control(bar == Bar::split ? ProgressBar1 : ProgressBar2), PBM_SETRANGE32, 0,
                 scale.barMaximum());
}

void TMain::setBarPosition(Bar bar, std::int64_t position) {
    const ProgressScale& scale = bar == Bar::split ? splitScale_ : joinScale_;
    SendMessageW(control(bar == Bar::split ? ProgressBar1 : ProgressBar2), PBM_SETPOS,
                 static_cast<WPARAM>(scale.barValue(position)), 0);
}

void TMain::clearSource() { SetWindowTextW(control(Edit1), L""); }

SplitFields TMain::splitFields() const {
    return {fieldText(control(Edit1)), fieldText(control(Edit2)), fieldText(control(Edit3))};
}

JoinFields TMain::joinFields() const {
    const HWND list = control(ListBox1);
    JoinFields fields{fieldText(control(Edit4)), {}};
    const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT index = 0; index < count; ++index) {
        const auto item = static_cast<WPARAM>(index);
        const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, item, 0);
        std::wstring entry(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
        SendMessageW(list, LB_GETTEXT, item, reinterpret_cast<LPARAM>(entry.data()));
        entry.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
        fields.sources.push_back(toUtf8(entry).value_or(std::string()));
    }
    return fields;
}

}  // namespace mervaro

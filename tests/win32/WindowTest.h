#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <shlobj.h>

#include "tests/win32/RecordedDesktop.h"
#include "tests/win32/ScriptedDialogs.h"
#include "win32/Design.h"
#include "win32/Main.h"
#include "win32/WindowText.h"

// Where a control lies inside its parent's client area.
inline RECT boundsInParent(HWND control) {
    RECT bounds{};
    GetWindowRect(control, &bounds);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

// The real main window, driven through its controls' messages, with its boxes and pickers
// answered by the test, and what it asks of the taskbar and the system recorded.
class WindowTest : public ::testing::Test {
protected:
    HWND control(mervaro::ControlId id) const { return window.control(id); }
    std::wstring text(mervaro::ControlId id) const { return mervaro::windowText(control(id)); }
    void setText(mervaro::ControlId id, const std::wstring& text) {
        SendMessageW(control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    bool enabled(mervaro::ControlId id) const { return IsWindowEnabled(control(id)) != FALSE; }

    // Turns to a page as a click on its tab does.
    void showPage(mervaro::ControlId page) {
        SendMessageW(control(mervaro::PageControl1), TCM_SETCURFOCUS,
                     static_cast<WPARAM>(page - mervaro::TabSheet1), 0);
    }

    // Clicks a button on its page, as a user would.
    void click(mervaro::ControlId button) {
        for (const mervaro::ControlDesign& design : mervaro::kControls)
            if (design.id == button) showPage(design.page);
        SendMessageW(control(button), BM_CLICK, 0, 0);
    }

    // Clicks a start button and lets the window run until its command has ended.
    void runCommand(mervaro::ControlId button) {
        click(button);
        window.waitForCommand();
    }

    // The join list's entries, top to bottom.
    std::vector<std::wstring> listed() {
        std::vector<std::wstring> entries;
        const HWND list = control(mervaro::ListBox1);
        const auto count = static_cast<WPARAM>(SendMessageW(list, LB_GETCOUNT, 0, 0));
        for (WPARAM index = 0; index < count; ++index) {
            std::wstring entry(
                static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, index, 0)) + 1, L'\0');
            entry.resize(static_cast<std::size_t>(
                SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(entry.data()))));
            entries.push_back(entry);
        }
        return entries;
    }

    int barPosition(mervaro::ControlId bar) const {
        return static_cast<int>(SendMessageW(control(bar), PBM_GETPOS, 0, 0));
    }
    int barMaximum(mervaro::ControlId bar) const {
        return static_cast<int>(SendMessageW(control(bar), PBM_GETRANGE, FALSE, 0));
    }

    // Drops files on a page at point, in the page's client coordinates, as the shell does
    // for a window that accepts files.
    void drop(mervaro::ControlId page, POINT point, const std::vector<std::wstring>& paths) {
        ASSERT_TRUE(GetWindowLongW(control(page), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
        std::wstring list;
        for (const std::wstring& path : paths) list += path + L'\0';
        list += L'\0';
        const HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + list.size() * sizeof(wchar_t));
        auto* files = static_cast<DROPFILES*>(GlobalLock(memory));
        files->pFiles = sizeof(DROPFILES);
        files->pt = point;
        files->fNC = FALSE;
        files->fWide = TRUE;
        std::copy(list.begin(), list.end(), reinterpret_cast<wchar_t*>(files + 1));
        GlobalUnlock(memory);
        SendMessageW(control(page), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
    }

    // A point inside a control, in its page's client coordinates.
    POINT inside(mervaro::ControlId id) {
        RECT bounds{};
        GetWindowRect(control(id), &bounds);
        MapWindowPoints(HWND_DESKTOP, GetParent(control(id)), reinterpret_cast<POINT*>(&bounds), 2);
        return {bounds.left + 3, bounds.top + 3};
    }

    ScriptedDialogs dialogs;
    RecordedDesktop desktop;
    mervaro::TMain window{GetModuleHandleW(nullptr), dialogs, desktop};
};

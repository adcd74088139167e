#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include <shellapi.h>

#include "win32/Design.h"
#include "win32/FileDialog.h"
#include "win32/GdiObject.h"
#include "win32/LabelURL.h"
#include "win32/WindowDesktop.h"
#include "window/CommandRunner.h"
#include "window/CommandWindow.h"
#include "window/PageFields.h"
#include "window/ProgressScale.h"

namespace mervaro {

class Dialogs;
struct OpenedFiles;

// The program's only window: the split page, the join page and the About page. Its runner
// runs the split and join commands, one at a time, beside the window's thread; boxes and
// pickers go through dialogs, and what the taskbar and the system are asked goes through
// desktop.
class TMain final : public CommandWindow {
public:
    TMain(HINSTANCE instance, Dialogs& dialogs, WindowDesktop& desktop);
    ~TMain() override;
    TMain(const TMain&) = delete;
    TMain& operator=(const TMain&) = delete;

    HWND handle() const { return handle_; }
    // A control, page or the page control by its number.
    HWND control(ControlId id) const;
    TLabelURL& link(ControlId id) const;

    // Keyboard navigation as a dialog has it, and no input for the split and join pages
    // while a command runs; true when message was used up.
    bool translateDialogMessage(MSG& message);
    bool commandRunning() const { return runner_.running(); }
    // Handles the window's messages until the running command, if any, has ended.
    void waitForCommand();

    // Shows the folder chooser; returns the chosen folder ending in "\", or the empty
    // text when the user cancels.
    std::wstring ChooseFolder(const std::wstring& title, UINT flags);
    // Fills the pages with files named on the command line and turns to the page that holds
    // them; a set that could not be found is told in the error box, over the shown window.
    void openFiles(const OpenedFiles& opened);

    void showError(const std::string& text) override;
    void showNotice(const std::string& text) override;
    void setControls(const Controls& controls) override;
    void setBarMaximum(Bar bar, std::int64_t maximum) override;
    void setBarPosition(Bar bar, std::int64_t position) override;
    void clearSource() override;

private:
    static LRESULT CALLBACK windowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK pageProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handlePageMessage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

    void createControls();
    void createPages();
    void createControl(const ControlDesign& design);
    void createLink(const ControlDesign& design, HWND page);
    void showPage(int index);
    void paintBevels(HWND page, HDC dc) const;
    void moveFocus(bool backwards);
    // The fonts and the banner made for one resolution, as the controls take them.
    struct Looks {
        HFONT font;
        HFONT boldFont;
        HBITMAP banner;
    };
    // Places and sizes every control, and makes the fonts and the banner, for dpi_.
    void layOut();
    void layOutPages(HFONT font);
    void layOutControl(const ControlDesign& design, const Looks& looks);
    void dpiChanged(UINT dpi, const RECT& suggested);
    void acceptFileDrops();
    void takeDroppedFiles(HWND page, HDROP drop);
    void command(int id);

    // Whether message is the user's input to a control of the split or join page that takes
    // none while a command runs.
    bool inputHeldBack(const MSG& message) const;
    SplitFields splitFields() const;
    JoinFields joinFields() const;

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn7Click();
    void BitBtn8Click();

    HINSTANCE instance_;
    Dialogs& dialogs_;
    WindowDesktop& desktop_;
    // Sent by the taskbar once it has made the window's button.
    const UINT taskbarButtonCreated_ = RegisterWindowMessageW(L"TaskbarButtonCreated");
    // Pixels per inch of the monitor the window is on; the design's are 96.
    UINT dpi_ = 96;
    GdiObject<HFONT> font_;
    GdiObject<HFONT> boldFont_;
    GdiObject<HBITMAP> banner_;
    HWND handle_ = nullptr;
    std::map<int, HWND> controls_;
    std::map<int, std::unique_ptr<TLabelURL>> links_;
    FileDialog OpenDialog1;
    FileDialog SaveDialog1;
    FileDialog OpenDialog2;
    ProgressScale splitScale_;
    ProgressScale joinScale_;
    Controls inputs_;
    // Last, so that a command still running when the window goes stops while every
    // control is there.
    CommandRunner runner_;
};

}  // namespace mervaro

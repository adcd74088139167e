/*
 * Checks the main window against its design by reading its state back through Win32 calls and
 * messages. It covers the fixed, centred and titled frame, the page control's starting state and
 * captions, and each kControls entry's parent, id, bounds, text and font. It also covers tab
 * order, Enter on a focused button and the banner bitmap.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/win32/WindowTest.h"

namespace {

using namespace mervaro;

using DesignTest = WindowTest;

TEST_F(DesignTest, WindowIsFixedCentredAndTitled) {
    const HWND main = window.handle();
    RECT client{};
    GetClientRect(main, &client);
    EXPECT_EQ(client.right, 351);
    EXPECT_EQ(client.bottom, 248);
    const LONG style = GetWindowLongW(main, GWL_STYLE);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_EQ(windowText(main), L"Mervaro");

    RECT frame{};
    GetWindowRect(main, &frame);
    // A centred frame has left plus right equal to the screen width. For example, a 1920-pixel
    // screen and a 367-pixel frame give 776 + 1143 = 1919, so one pixel of rounding is allowed.
    EXPECT_LE(std::abs(frame.left + frame.right - GetSystemMetrics(SM_CXSCREEN)), 1);
    EXPECT_LE(std::abs(frame.top + frame.bottom - GetSystemMetrics(SM_CYSCREEN)), 1);
    EXPECT_NE(GetClassLongPtrW(main, GCLP_HICON), 0);
}

TEST_F(DesignTest, StartsOnTheSplitPageWithPartSize64) {
    EXPECT_EQ(SendMessageW(control(PageControl1), TCM_GETCURSEL, 0, 0), 0);
    EXPECT_TRUE(GetWindowLongW(control(TabSheet1), GWL_STYLE) & WS_VISIBLE);
    EXPECT_FALSE(GetWindowLongW(control(TabSheet2), GWL_STYLE) & WS_VISIBLE);
    EXPECT_FALSE(GetWindowLongW(control(TabSheet3), GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(text(Edit3), L"64");
    // Starts as TRUE so the check below proves UDM_GETPOS32 actually wrote FALSE for a position in
    // range.
    BOOL failed = TRUE;
    EXPECT_EQ(SendMessageW(control(UpDown1), UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed)),
              64);
    EXPECT_FALSE(failed);
    for (const ControlId edit : {Edit1, Edit2, Edit4}) EXPECT_EQ(text(edit), L"");
    for (const ControlId bar : {ProgressBar1, ProgressBar2}) EXPECT_EQ(barPosition(bar), 0);
    EXPECT_EQ(SendMessageW(control(ListBox1), LB_GETCOUNT, 0, 0), 0);
}

TEST_F(DesignTest, PagesCarryTheirCaptionsInOrder) {
    const HWND pages = control(PageControl1);
    ASSERT_EQ(SendMessageW(pages, TCM_GETITEMCOUNT, 0, 0), 3);
    const wchar_t* captions[] = {L"Разделение", L"Объединение", L"О программе..."};
    for (int index = 0; index < 3; ++index) {
        wchar_t caption[64] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption;
        item.cchTextMax = 64;
        SendMessageW(pages, TCM_GETITEMW, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&item));
        EXPECT_STREQ(caption, captions[index]);
    }
    const RECT bounds = boundsInParent(pages);
    EXPECT_EQ(bounds.left, 8);
    EXPECT_EQ(bounds.top, 8);
    EXPECT_EQ(bounds.right - bounds.left, 337);
    EXPECT_EQ(bounds.bottom - bounds.top, 233);
}

// Every window of the design stands where the design puts it, with its caption; labels
// may only grow to their text.
TEST_F(DesignTest, ControlsStandWhereTheDesignPutsThem) {
    for (const ControlDesign& design : kControls) {
        // Bevel entries are skipped, so no handle, bounds or text is checked for them.
        if (design.kind == ControlKind::Bevel) continue;
        SCOPED_TRACE(testing::Message() << design.id);
        const HWND handle = control(design.id);
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(GetParent(handle), control(design.page));
        EXPECT_EQ(GetDlgCtrlID(handle), design.id);
        const RECT bounds = boundsInParent(handle);
        EXPECT_EQ(bounds.left, design.left);
        EXPECT_EQ(bounds.top, design.top);
        EXPECT_EQ(bounds.bottom - bounds.top, design.height);
        const bool label = design.kind == ControlKind::Label || design.kind == ControlKind::Link;
        // Labels and links may grow wider than the design to fit their text; every other control
        // must match its design width exactly.
        if (label) {
            EXPECT_GE(bounds.right - bounds.left, design.width);
        } else {
            EXPECT_EQ(bounds.right - bounds.left, design.width);
        }
        // Pictures, up-downs and progress bars have no caption to compare.
        if (design.kind != ControlKind::Picture && design.kind != ControlKind::UpDown &&
            design.kind != ControlKind::ProgressBar) {
            EXPECT_EQ(windowText(handle), design.text);
        }
    }
}

TEST_F(DesignTest, StartButtonsAreBoldAndTheRestPlain) {
    for (const ControlDesign& design : kControls) {
        if (design.kind != ControlKind::Button && design.kind != ControlKind::BoldButton &&
            design.kind != ControlKind::Edit && design.kind != ControlKind::Label)
            continue;
        SCOPED_TRACE(testing::Message() << design.id);
        LOGFONTW font{};
        const auto handle =
            reinterpret_cast<HFONT>(SendMessageW(control(design.id), WM_GETFONT, 0, 0));
        ASSERT_NE(handle, nullptr);
        GetObjectW(handle, sizeof font, &font);
        EXPECT_STREQ(font.lfFaceName, L"MS Sans Serif");
        // In LOGFONT a negative height gives the character height in logical units, here 11.
        EXPECT_EQ(font.lfHeight, -11);
        EXPECT_EQ(font.lfWeight, design.kind == ControlKind::BoldButton ? FW_BOLD : FW_NORMAL);
    }
}

TEST_F(DesignTest, TabVisitsThePageControlThenThePageInItsOrder) {
    SetFocus(control(PageControl1));
    // Focus starts on the page control. Each Tab visits the first page's fields and buttons in
    // order, passes over the up-down, and wraps back to the page control.
    const ControlId expected[] = {Edit1, BitBtn1, Edit2, BitBtn2, Edit3, BitBtn3, PageControl1};
    for (const ControlId next : expected) {
        MSG tab{control(PageControl1), WM_KEYDOWN, VK_TAB, 0, 0, {}};
        // The message is readdressed to the current focus before each Tab, because the previous
        // Tab moved focus.
        tab.hwnd = GetFocus();
        EXPECT_TRUE(window.translateDialogMessage(tab));
        EXPECT_EQ(GetFocus(), control(next)) << next;
    }
}

TEST_F(DesignTest, EnterPressesTheFocusedButton) {
    // Enter on BitBtn2 runs the folder chooser, which takes this scripted answer; the field then
    // gets the folder with one trailing separator.
    dialogs.folderAnswers = {L"C:\\Data"};
    SetFocus(control(BitBtn2));
    MSG enter{control(BitBtn2), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(window.translateDialogMessage(enter));
    EXPECT_EQ(text(Edit2), L"C:\\Data\\");
}

TEST_F(DesignTest, TheBannerFillsItsPicture) {
    // STM_GETIMAGE returns the bitmap the picture control holds, so its size is that of the banner
    // as actually shown.
    const auto banner =
        reinterpret_cast<HBITMAP>(SendMessageW(control(Image1), STM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_NE(banner, nullptr);
    BITMAP picture{};
    GetObjectW(banner, sizeof picture, &picture);
    EXPECT_EQ(picture.bmWidth, 288);
    EXPECT_EQ(picture.bmHeight, 81);
}

}  // namespace

/*
 * Drives the About page's three links by sending mouse messages straight to them, then reads back
 * their text colour, underline and tag. The fixture shows TabSheet3 and gives each link an opener
 * that records the target in opened, so a release only appends a string. The colour is taken from
 * the parent's answer to WM_CTLCOLORSTATIC, the question the label's painting asks.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/win32/WindowTest.h"

namespace {

using namespace mervaro;

// The About page's links, hovered, pressed and released through their messages.
class LabelURLTest : public WindowTest {
protected:
    LabelURLTest() {
        showPage(TabSheet3);
        for (const ControlId id : {LabelURL1, LabelURL2, LabelURL3})
            window.link(id).setOpener(
                [this](HWND, const std::wstring& target) { opened.push_back(target); });
    }

    void send(ControlId id, UINT message) { SendMessageW(control(id), message, 0, 0); }

    // The colour the page tells the label to paint its text in.
    COLORREF textColour(ControlId id) const {
        // A memory DC serves only to receive the colour the page sets on it; it is deleted once
        // the colour is read.
        const HDC dc = CreateCompatibleDC(nullptr);
        SendMessageW(GetParent(control(id)), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(control(id)));
        const COLORREF colour = GetTextColor(dc);
        DeleteDC(dc);
        return colour;
    }

    bool underlined(ControlId id) const {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control(id), WM_GETFONT, 0, 0)),
                   sizeof font, &font);
        return font.lfUnderline != FALSE;
    }

    std::vector<std::wstring> opened;
};

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 0xFF);

TEST_F(LabelURLTest, HoverUnderlinesInTheHotTrackColourAndLeavingUndoesIt) {
    for (const ControlId id : {LabelURL1, LabelURL2, LabelURL3}) {
        SCOPED_TRACE(testing::Message() << id);
        EXPECT_EQ(textColour(id), kBlack);
        EXPECT_FALSE(underlined(id));
        send(id, WM_MOUSEMOVE);
        EXPECT_EQ(textColour(id), GetSysColor(COLOR_HOTLIGHT));
        EXPECT_TRUE(underlined(id));
        // The tag is 1 only when the hover itself added the underline. With the label's own
        // underline, or with auto-underline off, it stays 0.
        EXPECT_EQ(window.link(id).tag(), 1);
        send(id, WM_MOUSELEAVE);
        EXPECT_EQ(textColour(id), kBlack);
        EXPECT_FALSE(underlined(id));
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(LabelURLTest, ReleaseOpensTheAddressInItsForm) {
    const std::pair<ControlId, std::wstring> cases[] = {
        {LabelURL1, L"mailto:mervaro@example.org"},
        {LabelURL2, L"https://example.org/mervaro"},
        {LabelURL3, L"https://example.org/mervaro/donate"},
    };
    for (const auto& [id, target] : cases) {
        opened.clear();
        send(id, WM_MOUSEMOVE);
        send(id, WM_LBUTTONDOWN);
        // While pressed the link shows kBlue, takes no mouse capture and opens nothing until the
        // release.
        EXPECT_EQ(textColour(id), kBlue);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_TRUE(opened.empty());
        send(id, WM_LBUTTONUP);
        EXPECT_EQ(textColour(id), kBlack);
        EXPECT_EQ(opened, std::vector<std::wstring>{target});
    }
}

TEST_F(LabelURLTest, PressThenLeaveRestoresTheLabelAndOpensNothing) {
    send(LabelURL2, WM_MOUSEMOVE);
    send(LabelURL2, WM_LBUTTONDOWN);
    send(LabelURL2, WM_MOUSELEAVE);
    EXPECT_EQ(textColour(LabelURL2), kBlack);
    EXPECT_FALSE(underlined(LabelURL2));
    // The release happens over the page, which the label never hears of.
    SendMessageW(control(TabSheet3), WM_LBUTTONUP, 0, MAKELPARAM(300, 200));
    EXPECT_TRUE(opened.empty());
}

TEST_F(LabelURLTest, AnUnderlineOfItsOwnStaysAndTagIsZero) {
    TLabelURL& label = window.link(LabelURL1);
    // Underlining the label's own font before any hover means leaving must not strip the
    // underline.
    LOGFONTW font = label.font();
    font.lfUnderline = TRUE;
    label.setFont(font);
    send(LabelURL1, WM_MOUSEMOVE);
    EXPECT_EQ(label.tag(), 0);
    send(LabelURL1, WM_MOUSELEAVE);
    EXPECT_TRUE(underlined(LabelURL1));
}

TEST_F(LabelURLTest, WithoutAutoUnderlineOnlyTheColourChanges) {
    TLabelURL& label = window.link(LabelURL2);
    label.setAutoUnderline(false);
    send(LabelURL2, WM_MOUSEMOVE);
    EXPECT_FALSE(underlined(LabelURL2));
    EXPECT_EQ(textColour(LabelURL2), GetSysColor(COLOR_HOTLIGHT));
    EXPECT_EQ(label.tag(), 0);
}

TEST_F(LabelURLTest, AFreshLabelHasTheControlsDefaults) {
    // A link built outside the design, id 999, to read the control's own defaults; its window is
    // destroyed at the end.
    TLabelURL fresh(control(TabSheet3), 999, RECT{0, 200, 100, 213});
    EXPECT_EQ(fresh.urlPath(), TLabelURL::defaultURLPath);
    EXPECT_EQ(fresh.caption(), TLabelURL::defaultURLPath);
    EXPECT_EQ(fresh.typeURL(), TLabelURL::tuURL);
    EXPECT_TRUE(fresh.autoUnderline());
    // The normal colour is navy, the hover colour blue and the click colour red, and the font
    // colour starts at the normal one.
    EXPECT_EQ(fresh.colorNormal(), RGB(0, 0, 0x80));
    EXPECT_EQ(fresh.colorSelect(), RGB(0, 0, 0xFF));
    EXPECT_EQ(fresh.colorClick(), RGB(0xFF, 0, 0));
    EXPECT_EQ(fresh.fontColor(), RGB(0, 0, 0x80));
    EXPECT_EQ(fresh.cursor(), LoadCursorW(nullptr, IDC_HAND));
    DestroyWindow(fresh.handle());
}

}  // namespace

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "tests/win32/WindowTest.h"
#include "win32/Dpi.h"

namespace {

using namespace mervaro;

class DpiTest : public WindowTest {
protected:
    // Every place and size of the design times dpi/96, the fonts at their point size and
    // the banner at the design's size too.
    void expectLaidOutAt(UINT dpi) {
        RECT client{};
        GetClientRect(window.handle(), &client);
        EXPECT_EQ(client.right, scaled(kClientWidth, dpi));
        EXPECT_EQ(client.bottom, scaled(kClientHeight, dpi));
        for (const ControlDesign& design : kControls) {
            if (design.kind == ControlKind::Bevel) continue;
            SCOPED_TRACE(testing::Message() << design.id);
            const RECT bounds = boundsInParent(control(design.id));
            EXPECT_EQ(bounds.left, scaled(design.left, dpi));
            EXPECT_EQ(bounds.top, scaled(design.top, dpi));
            EXPECT_EQ(bounds.bottom - bounds.top, scaled(design.height, dpi));
            if (design.kind == ControlKind::Label || design.kind == ControlKind::Link) {
                EXPECT_GE(bounds.right - bounds.left, scaled(design.width, dpi));
            } else {
                EXPECT_EQ(bounds.right - bounds.left, scaled(design.width, dpi));
            }
            if (design.kind == ControlKind::Edit || design.kind == ControlKind::Button ||
                design.kind == ControlKind::BoldButton || design.kind == ControlKind::Label) {
                LOGFONTW font{};
                GetObjectW(
                    reinterpret_cast<HFONT>(SendMessageW(control(design.id), WM_GETFONT, 0, 0)),
                    sizeof font, &font);
                EXPECT_EQ(font.lfHeight, -scaled(11, dpi));
            }
        }
        LOGFONTW tabs{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control(PageControl1), WM_GETFONT, 0, 0)),
                   sizeof tabs, &tabs);
        EXPECT_EQ(tabs.lfHeight, -scaled(11, dpi));
        BITMAP banner{};
        GetObjectW(
            reinterpret_cast<HBITMAP>(SendMessageW(control(Image1), STM_GETIMAGE, IMAGE_BITMAP, 0)),
            sizeof banner, &banner);
        EXPECT_EQ(banner.bmWidth, scaled(288, dpi));
        EXPECT_EQ(banner.bmHeight, scaled(81, dpi));
    }
};

// Run once as every test is, and once more in a Wine prefix set to 144 pixels per inch,
// Windows' 150 %, which names it in MERVARO_EXPECTED_DPI.
TEST_F(DpiTest, LaidOutForTheResolutionOfItsMonitor) {
    const UINT dpi = windowDpi(window.handle());
    if (const char* expected = std::getenv("MERVARO_EXPECTED_DPI")) {
        ASSERT_EQ(dpi, static_cast<UINT>(std::stoi(expected)));
    }
    expectLaidOutAt(dpi);
}

// What Windows tells a window that has moved to a monitor of 192 pixels per inch: the
// suggested frame holds the design at 192 inside the frame the window has here.
TEST_F(DpiTest, MovingToAMonitorOfAnotherResolutionLaysOutAgain) {
    RECT outer{};
    RECT client{};
    GetWindowRect(window.handle(), &outer);
    GetClientRect(window.handle(), &client);
    const RECT suggested{
        10, 10, 10 + scaled(kClientWidth, 192) + (outer.right - outer.left) - client.right,
        10 + scaled(kClientHeight, 192) + (outer.bottom - outer.top) - client.bottom};
    SendMessageW(window.handle(), WM_DPICHANGED, MAKEWPARAM(192, 192),
                 reinterpret_cast<LPARAM>(&suggested));
    expectLaidOutAt(192);
}

}  // namespace

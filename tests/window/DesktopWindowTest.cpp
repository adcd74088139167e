#include "window/DesktopWindow.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/window/RecordingDesktop.h"
#include "tests/window/RecordingWindow.h"

namespace {

using namespace mervaro;

class DesktopWindowTest : public ::testing::Test {
protected:
    // A command that has started writing, its bar counting to maximum.
    void startWriting(Stage stage, std::int64_t maximum) {
        shown.begin();
        shown.setControls(controlsAt(Stage::running));
        shown.setBarMaximum(Bar::split, maximum);
        shown.setControls(controlsAt(stage));
    }

    test::RecordingWindow window;
    test::RecordingDesktop desktop;
    DesktopWindow shown{window, desktop};
};

TEST_F(DesktopWindowTest, TheButtonShowsTheBarsShareWhileACommandWrites) {
    struct Case {
        Stage stage;
        std::int64_t maximum;
        std::int64_t position;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {Stage::splitting, 2000, 0, "progress 0"},
        {Stage::splitting, 2000, 500, "progress 250"},
        {Stage::joining, 3000, 3000, "progress 1000"},
        // Terabytes: the share is taken without passing 64 bits.
        {Stage::splitting, std::int64_t{1} << 62, std::int64_t{1} << 61, "progress 500"},
    };
    for (const Case& c : cases) {
        desktop.log.clear();
        startWriting(c.stage, c.maximum);
        shown.setBarPosition(Bar::split, c.position);
        shown.end();
        EXPECT_EQ(desktop.log, (std::vector<std::string>{"awake", c.shown, "clear", "asleep"}))
            << c.position << " of " << c.maximum;
        // The window's own bar moved all the same.
        EXPECT_EQ(window.barPosition, c.position);
    }
}

TEST_F(DesktopWindowTest, ABarMovedWhileThePageIsAtRestShowsNothing) {
    shown.begin();
    shown.setControls(controlsAt(Stage::running));
    shown.setBarMaximum(Bar::join, 1000);
    shown.setBarPosition(Bar::join, 0);
    EXPECT_EQ(desktop.log, std::vector<std::string>{"awake"});
}

TEST_F(DesktopWindowTest, TheButtonMovesOnlyWhenItsShareGrows) {
    startWriting(Stage::splitting, 10000);
    for (const std::int64_t position : {0, 5, 9, 10, 19, 2500, 2501, 2000, 10000, 0})
        shown.setBarPosition(Bar::split, position);
    EXPECT_EQ(desktop.log, (std::vector<std::string>{"awake", "progress 0", "progress 1",
                                                     "progress 250", "progress 1000"}));
}

// What the button shows from a command's start to its end, and whether it asks for the user,
// for each way a command ends, with the window active or behind others.
TEST_F(DesktopWindowTest, EachEndPutsTheButtonAtRestAndCallsTheUserBackFromBehind) {
    struct Case {
        const char* name;
        bool fails;
        bool active;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"done, active", false, true, {"awake", "progress 500", "clear", "asleep"}},
        {"done, behind", false, false,
         {"awake", "progress 500", "clear", "attention", "asleep"}},
        {"failed, active", true, true, {"awake", "progress 500", "clear", "error", "clear",
                                         "asleep"}},
        {"failed, behind", true, false,
         {"awake", "progress 500", "clear", "error", "attention", "clear", "asleep"}},
    };
    for (const Case& c : cases) {
        desktop.log.clear();
        desktop.active = c.active;
        startWriting(Stage::splitting, 100);
        shown.setBarPosition(Bar::split, 50);
        // As a command puts its page at rest before it tells its outcome.
        shown.setBarPosition(Bar::split, 0);
        shown.setControls(controlsAt(Stage::running));
        if (c.fails)
            shown.showError("failed");
        else
            shown.showNotice("done");
        shown.end();
        shown.setControls(controlsAt(Stage::idle));
        // A second end, as when the window closes after its command ended, changes nothing.
        shown.end();
        EXPECT_EQ(desktop.log, c.expected) << c.name;
    }
}

}  // namespace

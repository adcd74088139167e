#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <windows.h>

#include "tests/support/TestFiles.h"
#include "tests/win32/WindowTest.h"
#include "win32/SystemDesktop.h"

namespace {

using namespace mervaro;

class WindowDesktopTest : public WindowTest {
protected:
    test::TempDir folder;
};

TEST_F(WindowDesktopTest, TheWindowHandsItsHandleAndTheTaskbarsReadinessOn) {
    EXPECT_EQ(desktop.window, window.handle());
    EXPECT_TRUE(desktop.log.empty());
    SendMessageW(window.handle(), RegisterWindowMessageW(L"TaskbarButtonCreated"), 0, 0);
    EXPECT_EQ(desktop.log, std::vector<std::string>{"taskbar button"});
}

// The rule the two windows share, as the native window follows it: awake and moving the
// button while the split writes, then nothing on the button, a call back from behind other
// windows as its box comes up, and asleep at its end.
TEST_F(WindowDesktopTest, ASplitBehindOtherWindowsShowsOnTheButtonAndCallsTheUserBack) {
    const std::filesystem::path source = folder.path() / L"source";
    std::ofstream(source, std::ios::binary) << std::string(3 * 65536 + 5, 'x');
    setText(Edit1, source.wstring());
    setText(Edit2, folder.path().wstring() + L"\\");
    desktop.active = false;

    runCommand(BitBtn3);

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    ASSERT_GE(desktop.log.size(), 5u);
    EXPECT_EQ(desktop.log.front(), "awake");
    EXPECT_EQ(desktop.log[1], "progress 0");
    const std::vector<std::string> ending(desktop.log.end() - 3, desktop.log.end());
    EXPECT_EQ(ending, (std::vector<std::string>{"clear", "attention", "asleep"}));
    for (std::size_t index = 2; index + 3 < desktop.log.size(); ++index)
        EXPECT_TRUE(desktop.log[index].starts_with("progress ")) << desktop.log[index];
}

// The thread's execution state as Windows holds it; asking for it sets it, so it is put
// back at once.
EXECUTION_STATE heldState() {
    const EXECUTION_STATE state = SetThreadExecutionState(ES_CONTINUOUS);
    SetThreadExecutionState(state);
    return state;
}

// Windows' own calls, on a real window: the system is kept awake from a command's start to
// its end, and the taskbar's and the flashing's calls pass without harm where the taskbar
// shows nothing.
TEST(SystemDesktopTest, KeepsTheSystemAwakeUntilReleasedAndTheButtonsCallsPass) {
    SetThreadExecutionState(ES_CONTINUOUS);
    const HWND window = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    {
        SystemDesktop desktop;
        desktop.windowCreated(window);
        desktop.taskbarButtonCreated();
        desktop.keepAwake(true);
        EXPECT_EQ(heldState(), ES_CONTINUOUS | ES_SYSTEM_REQUIRED);
        desktop.showProgress(0.5);
        desktop.showError();
        desktop.clearProgress();
        desktop.askForAttention();
        desktop.keepAwake(false);
        EXPECT_EQ(heldState(), ES_CONTINUOUS);
        desktop.keepAwake(true);
    }
    // Destroyed while holding, it lets go.
    EXPECT_EQ(heldState(), ES_CONTINUOUS);
    DestroyWindow(window);
}

}  // namespace

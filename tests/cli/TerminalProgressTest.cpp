/*
 * Checks TerminalProgress through a fixture that collects each written text in a list and supplies
 * a clock the test moves by hand. start draws at once, and update redraws no sooner than a quarter
 * second after the last draw. end, or a figure that goes back, blanks the line with spaces between
 * carriage returns, and destroying the object wipes a line still shown.
 */
#include "cli/TerminalProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mervaro {
namespace {

using namespace std::chrono_literals;

// A progress line written into a list, on a clock the test moves.
class TerminalProgressTest : public ::testing::Test {
protected:
    // The callbacks capture this, so a TerminalProgress made here must not outlive the fixture.
    // Each test keeps it local.
    TerminalProgress makeProgress(bool enabled) {
        return TerminalProgress(
            enabled, [this](std::string_view text) { written.emplace_back(text); },
            [this] { return now; });
    }

    std::vector<std::string> written;
    // Starts at the clock's epoch; only time passed since start matters.
    TerminalProgress::Clock::time_point now{};
};

TEST_F(TerminalProgressTest, DrawsAtOnceThenAtMostFourTimesASecond) {
    TerminalProgress progress = makeProgress(true);
    progress.start(4 * 1024 * 1024);
    EXPECT_EQ(written, std::vector<std::string>{"\r0 B of 4.0 MiB"});

    now += 100ms;
    progress.update(1024 * 1024);
    now += 100ms;
    progress.update(2 * 1024 * 1024);
    // 200 ms have passed since the draw in start, under a quarter second.
    EXPECT_EQ(written.size(), 1u) << "too soon to redraw";

    now += 50ms;
    // At 250 ms the update draws. 2 MiB in 0.25 s is 8 MiB/s, and the 2 MiB left take 0.25 s,
    // rounded up to 0:01.
    progress.update(2 * 1024 * 1024);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written.back(), "\r2.0 MiB of 4.0 MiB, 8.0 MiB/s, 0:01 left");
}

TEST_F(TerminalProgressTest, ALabelStandsBeforeEachLineOfItsRun) {
    TerminalProgress progress = makeProgress(true);
    progress.start(4 * 1024 * 1024, "on the device:");
    now += 500ms;
    // 1 MiB in 0.5 s is 2 MiB/s. The 3 MiB left take 1.5 s, shown as 0:02.
    progress.update(1024 * 1024);
    EXPECT_EQ(written, (std::vector<std::string>{
                           "\ron the device: 0 B of 4.0 MiB",
                           "\ron the device: 1.0 MiB of 4.0 MiB, 2.0 MiB/s, 0:02 left"}));
}

TEST_F(TerminalProgressTest, AShorterLineBlanksWhatTheLongerOneLeft) {
    TerminalProgress progress = makeProgress(true);
    progress.start(std::nullopt);
    now += 1s;
    progress.update(3 * 1024 * 1024);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[1], "\r3.0 MiB, 3.0 MiB/s");
    progress.end();
    // The blank is 18 spaces, the length of "3.0 MiB, 3.0 MiB/s" without its carriage return.
    EXPECT_EQ(written.back(), "\r" + std::string(18, ' ') + "\r");

    // start after end begins a new run and draws at once.
    progress.start(100);
    EXPECT_EQ(written.back(), "\r0 B of 100 B");
}

// The page's bar goes back to 0 when its command ends; nothing is drawn after that.
TEST_F(TerminalProgressTest, AFigureGoingBackEndsTheRun) {
    TerminalProgress progress = makeProgress(true);
    progress.start(1000);
    now += 1s;
    progress.update(500);
    // The drop to 0 wipes the line at once, although no time has passed since the last draw.
    progress.update(0);
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[2], "\r" + std::string(written[1].size() - 1, ' ') + "\r");
    now += 1s;
    // Once the drop has ended the run, neither updates nor end write anything until start is
    // called again.
    progress.update(0);
    progress.update(700);
    progress.end();
    EXPECT_EQ(written.size(), 3u);
}

TEST_F(TerminalProgressTest, DrawsNothingWhenNotEnabled) {
    {
        // When not enabled, nothing is written by start, by update, or by the destructor.
        TerminalProgress progress = makeProgress(false);
        progress.start(1000);
        now += 1s;
        progress.update(500);
    }
    EXPECT_TRUE(written.empty());
}

TEST_F(TerminalProgressTest, WipesItsLineWhenItGoes) {
    {
        TerminalProgress progress = makeProgress(true);
        progress.start(1000);
    }
    EXPECT_EQ(written,
              (std::vector<std::string>{"\r0 B of 1000 B", "\r" + std::string(13, ' ') + "\r"}));
}

}  // namespace
}  // namespace mervaro

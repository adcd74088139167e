#include "window/BarProgress.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/StopRequest.h"
#include "tests/support/TestFiles.h"
#include "tests/window/RecordingWindow.h"
#include "window/WindowCommands.h"

namespace {

using namespace mervaro;
using Log = std::vector<std::string>;

TEST(BarProgressTest, TheSplitsBarCountsTheCopyThenTheFlushInItsLastStretch) {
    test::RecordingWindow window;
    window.controls = controlsAt(Stage::splitting);
    SplitProgress progress(window);
    progress.started({300, 3, false});
    for (const Position position : {Position{0, 0}, {100, 1}, {200, 2}, {300, 3}})
        progress.advanced(position);
    for (const std::int64_t out : {0, 150, 299, 300}) progress.flushed(out, 300);

    const Log expected = {"maximum 600",  "position 0",   "position 100", "position 200",
                          "position 300", "position 450", "position 599", "position 600"};
    EXPECT_EQ(window.log, expected);
}

TEST(BarProgressTest, TheJoinsBarCountsSourcesWithTheFlushAsTheLastSourcesStretch) {
    test::RecordingWindow window;
    window.controls = controlsAt(Stage::joining);
    JoinProgress progress(window);
    progress.started({10, 3, false});
    for (const std::int64_t items : {1, 2, 3}) progress.advanced({0, items});
    for (const std::int64_t out : {0, 4, 10}) progress.flushed(out, 10);

    const Log expected = {"maximum 3000",  "position 0",    "position 0",    "position 1000",
                          "position 2000", "position 2000", "position 2400", "position 3000"};
    EXPECT_EQ(window.log, expected);
}

struct FlushCase {
    std::int64_t bytes;
    std::int64_t out;
    std::int64_t of;
    std::int64_t position;
};

// Nothing to write is all of it on the device; a count past 64 bits when multiplied still
// lands in its place.
TEST(BarProgressTest, TheFlushsStretchHoldsAtItsEdges) {
    constexpr std::int64_t huge = std::int64_t{1} << 50;
    for (const FlushCase& flush :
         {FlushCase{0, 0, 0, 0}, FlushCase{huge, huge / 4, huge, huge + huge / 4},
          FlushCase{huge, huge, huge, 2 * huge}}) {
        test::RecordingWindow window;
        SplitProgress progress(window);
        progress.started({flush.bytes, 1, false});
        progress.flushed(flush.out, flush.of);
        EXPECT_EQ(window.barMaximum, 2 * flush.bytes);
        EXPECT_EQ(window.barPosition, flush.position) << flush.out << " of " << flush.of;
    }
}

// A window's split asks for the device: its bar moves on past the copy while the parts go
// out, reaches its end once they are there, and only then drops to 0 for the notice.
TEST(BarProgressTest, AWindowsSplitFillsTheBarOnlyOnceThePartsAreOnTheDevice) {
    test::TempDir folder;
    const std::string source = folder.file("source");
    test::writeFile(source, std::string(3 * 1024 + 5, 'x'));
    test::RecordingWindow window;
    window.controls = controlsAt(Stage::running);

    splitOnWindow({source, folder.prefix(), "1"}, window);

    ASSERT_FALSE(window.log.empty());
    EXPECT_EQ(window.log.front(), "maximum " + std::to_string(2 * (3 * 1024 + 5)));
    const auto notice =
        std::find_if(window.log.begin(), window.log.end(),
                     [](const std::string& entry) { return entry.starts_with("notice: "); });
    ASSERT_NE(notice, window.log.end());
    ASSERT_GE(notice - window.log.begin(), 3);
    EXPECT_EQ(*(notice - 3), "position " + std::to_string(2 * (3 * 1024 + 5)));
    EXPECT_EQ(*(notice - 2), "position 0");
}

// As when the window is closed once the sources are copied, while the joined file goes to the
// device: the join ends as stopped, not done, keeping what it wrote.
TEST(BarProgressTest, AStopWhileTheJoinedFileGoesToTheDeviceEndsTheJoinAsStopped) {
    test::TempDir folder;
    test::writeFile(folder.file("a"), "abc");
    test::writeFile(folder.file("b"), "defgh");
    test::RecordingWindow window;
    window.controls = controlsAt(Stage::running);
    window.whenMoved = [](std::int64_t position) {
        if (position == JoinProgress::kStepsPerSource) requestStop();
    };

    joinOnWindow({folder.file("joined"), {folder.file("a"), folder.file("b")}}, window);
    clearStopRequest();

    ASSERT_FALSE(window.log.empty());
    EXPECT_EQ(window.log.back(), "error: Соединение файлов прервано. [bar 0/2000, enabled]");
    EXPECT_EQ(test::readFile(folder.file("joined")), "abcdefgh");
}

}  // namespace

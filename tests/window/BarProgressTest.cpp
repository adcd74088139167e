#include "window/BarProgress.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/StopRequest.h"
#include "tests/support/TestFiles.h"
#include "tests/window/FlushStretch.h"
#include "tests/window/RecordingWindow.h"
#include "window/WindowCommands.h"

namespace {

using namespace mervaro;
using Log = std::vector<std::string>;

// Where the parts go to the device after the copy, the flush has a stretch of the bar as long
// as the copy's; where each goes as it is closed, the copy's stretch holds it.
TEST(BarProgressTest, TheSplitsBarCountsTheCopyThenTheFlushInItsLastStretch) {
    for (const bool flushAfterCopy : {true, false}) {
        SCOPED_TRACE(flushAfterCopy);
        test::RecordingWindow window;
        window.controls = controlsAt(Stage::splitting);
        SplitProgress progress(window);
        progress.started({300, 3, false, flushAfterCopy});
        for (const Position position : {Position{0, 0}, {100, 1}, {200, 2}, {300, 3}})
            progress.advanced(position);
        for (const std::int64_t out : {0, 150, 300}) progress.flushed(out, 300);

        const std::int64_t steps = flushAfterCopy ? 300 : 0;
        const auto at = [](std::int64_t position) {
            return "position " + std::to_string(position);
        };
        const Log expected = {"maximum " + std::to_string(300 + steps),
                              at(0),
                              at(100),
                              at(200),
                              at(300),
                              at(300 + steps / 2),
                              at(300 + steps)};
        EXPECT_EQ(window.log, expected);
    }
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
    std::int64_t out;
    std::int64_t of;
    std::int64_t position;
};

// Nothing to write is all of it on the device; counts whose product with the stretch would
// pass 64 bits still land in their place.
TEST(BarProgressTest, TheFlushsStretchHoldsAtItsEdges) {
    constexpr std::int64_t huge = std::int64_t{1} << 62;
    for (const FlushCase& flush :
         {FlushCase{0, 0, 2000}, FlushCase{huge / 4, huge, 1250},
          FlushCase{huge / 4 * 3, huge, 1750}, FlushCase{huge, huge, 2000}}) {
        test::RecordingWindow window;
        JoinProgress progress(window);
        progress.started({std::nullopt, 2, false});
        progress.flushed(flush.out, flush.of);
        EXPECT_EQ(window.barMaximum, 2000);
        EXPECT_EQ(window.barPosition, flush.position) << flush.out << " of " << flush.of;
    }
}

// With one part of 10 MiB, the bar moves while the part fills, not only once it is done.
TEST(BarProgressTest, AWindowsSplitMovesItsBarInsideTheFirstPart) {
    test::TempDir folder;
    const std::string source = folder.file("source");
    test::writeFile(source, test::patternBytes(10 << 20));
    test::RecordingWindow window;
    window.controls = controlsAt(Stage::running);

    splitOnWindow({source, folder.prefix(), "16384"}, window);

    const auto at = [&](const std::string& line) {
        return std::find(window.log.begin(), window.log.end(), line) - window.log.begin();
    };
    ASSERT_LT(at("position 4194304"), at("position 8388608"))
        << ::testing::PrintToString(window.log);
    EXPECT_LT(at("position 8388608"), at("position 10485760"));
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
    const std::int64_t full = 3 * 1024 + 5 + test::flushStretch(3 * 1024 + 5);
    EXPECT_EQ(window.log.front(), "maximum " + std::to_string(full));
    const auto notice =
        std::find_if(window.log.begin(), window.log.end(),
                     [](const std::string& entry) { return entry.starts_with("notice: "); });
    ASSERT_NE(notice, window.log.end());
    ASSERT_GE(notice - window.log.begin(), 3);
    EXPECT_EQ(*(notice - 3), "position " + std::to_string(full));
    EXPECT_EQ(*(notice - 2), "position 0");
}

// As when the window is closed once the sources are copied, while the joined file goes to the
// device: the join ends as stopped, not done, and the destination is as it was.
TEST(BarProgressTest, AStopWhileTheJoinedFileGoesToTheDeviceEndsTheJoinAsStopped) {
    test::TempDir folder;
    test::writeFile(folder.file("a"), "abc");
    test::writeFile(folder.file("b"), "defgh");
    test::writeFile(folder.file("joined"), "earlier");
    test::RecordingWindow window;
    window.controls = controlsAt(Stage::running);
    window.whenMoved = [](std::int64_t position) {
        if (position == JoinProgress::kStepsPerSource) requestStop();
    };

    joinOnWindow({folder.file("joined"), {folder.file("a"), folder.file("b")}}, window);
    clearStopRequest();

    ASSERT_FALSE(window.log.empty());
    EXPECT_EQ(window.log.back(), "error: Соединение файлов прервано. [bar 0/2000, enabled]");
    EXPECT_EQ(test::readFile(folder.file("joined")), "earlier");
    EXPECT_FALSE(std::filesystem::exists(test::fsPath(folder.file(".joined.mervaro-join"))));
}

}  // namespace

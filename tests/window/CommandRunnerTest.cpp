#include "window/CommandRunner.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/text/Quoted.h"
#include "tests/support/TestFiles.h"
#include "tests/window/RecordingDesktop.h"
#include "tests/window/RecordingWindow.h"
#include "tests/window/FlushStretch.h"

namespace {

using namespace mervaro;

// The test's thread plays the window's: it makes the calls the runner sends it.
class CommandRunnerTest : public ::testing::Test {
protected:
    // Returns once the command has ended, or was stopped.
    void serveUntilTheEnd() {
        std::unique_lock lock(mutex_);
        while (runner.running()) {
            woken_.wait(lock, [&] { return wakes_ > 0; });
            wakes_ = 0;
            lock.unlock();
            runner.deliver();
            lock.lock();
        }
    }

    // The log without the bars' positions, and the positions apart.
    static std::vector<std::string> withoutPositions(const std::vector<std::string>& log) {
        std::vector<std::string> rest;
        for (const std::string& entry : log)
            if (!entry.starts_with("position ")) rest.push_back(entry);
        return rest;
    }
    static std::vector<std::int64_t> positions(const std::vector<std::string>& log) {
        std::vector<std::int64_t> moves;
        for (const std::string& entry : log)
            if (entry.starts_with("position ")) moves.push_back(std::stoll(entry.substr(9)));
        return moves;
    }

    test::TempDir folder;
    test::RecordingWindow window;
    test::RecordingDesktop desktop;
    int ends = 0;
    CommandRunner runner{window,
                         desktop,
                         [this] {
                             const std::lock_guard lock(mutex_);
                             ++wakes_;
                             woken_.notify_one();
                         },
                         [this] { ++ends; }};

private:
    std::mutex mutex_;
    std::condition_variable woken_;
    int wakes_ = 0;
};

TEST_F(CommandRunnerTest, SplitShowsItsWorkInOrderWithTheBarThinned) {
    const std::string source = folder.file("source");
    test::writeFile(source, test::patternBytes(200 * 1024));

    runner.startSplit({source, folder.prefix(), "1"});
    // The inputs take none while a command runs, and the split starts no second one.
    EXPECT_EQ(window.controls, controlsAt(Stage::running));
    runner.startSplit({folder.file("elsewhere"), folder.prefix(), "7"});
    serveUntilTheEnd();

    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(runner.running());
    EXPECT_EQ(window.controls, controlsAt(Stage::idle));
    EXPECT_EQ(window.bars, std::set<Bar>{Bar::split});
    const std::int64_t full = 204800 + test::flushStretch(204800);
    const std::vector<std::string> expected = {
        "lock",
        "maximum " + std::to_string(full),
        "disable",
        "enable",
        "notice: Выбранный файл " + source + " успешно разбит на 200 част(и/ей) по 1 кб [bar 0/" +
            std::to_string(full) + ", enabled]",
        "clear source",
        "unlock"};
    EXPECT_EQ(withoutPositions(window.log), expected);
    // The bar only went forward, while copying to the start of a part, then on through the
    // flush, and its last move, to 0, came before the button was enabled.
    const std::vector<std::int64_t> moves = positions(window.log);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back(), 0);
    for (std::size_t index = 0; index + 1 < moves.size(); ++index) {
        if (moves[index] < 204800) {
            EXPECT_EQ(moves[index] % 1024, 0);
        }
        EXPECT_LE(moves[index], full);
        if (index > 0) {
            EXPECT_GT(moves[index], moves[index - 1]);
        }
    }
    EXPECT_EQ(window.log[window.log.size() - 5], "position 0");
    // Outside the window: awake from the start, the button's share going forward while the
    // split wrote, then nothing and asleep at the end.
    ASSERT_GE(desktop.log.size(), 4u);
    EXPECT_EQ(desktop.log.front(), "awake");
    const std::vector<std::string> ending(desktop.log.end() - 2, desktop.log.end());
    EXPECT_EQ(ending, (std::vector<std::string>{"clear", "asleep"}));
    for (std::size_t index = 1; index + 2 < desktop.log.size(); ++index) {
        ASSERT_TRUE(desktop.log[index].starts_with("progress ")) << desktop.log[index];
        if (index > 1) {
            EXPECT_GT(std::stoi(desktop.log[index].substr(9)),
                      std::stoi(desktop.log[index - 1].substr(9)));
        }
    }
    EXPECT_EQ(test::readFile(folder.file("Section200.mvr")),
              test::patternBytes(200 * 1024).substr(199 * 1024));
}

TEST_F(CommandRunnerTest, FailedJoinPutsThePageAtRestThenShowsWhyInTheErrorBox) {
    test::writeFile(folder.file("a"), "abc");

    runner.startJoin(
        {folder.file("joined"), {folder.file("a"), folder.file("missing"), folder.file("a")}});
    serveUntilTheEnd();

    EXPECT_EQ(ends, 1);
    EXPECT_EQ(window.bars, std::set<Bar>{Bar::join});
    // The button showed the failure while its box was up, and nothing once it was dismissed.
    ASSERT_GE(desktop.log.size(), 3u);
    const std::vector<std::string> ending(desktop.log.end() - 3, desktop.log.end());
    EXPECT_EQ(ending, (std::vector<std::string>{"error", "clear", "asleep"}));
    ASSERT_GE(window.log.size(), 4u);
    EXPECT_EQ(window.log[window.log.size() - 4], "position 0");
    EXPECT_EQ(window.log[window.log.size() - 3], "enable");
    EXPECT_EQ(window.log[window.log.size() - 2],
              "error: Не удалось соединить файлы.\n" + mervaro::quoted(folder.file("missing")) +
                  "\n" + test::missingFileReason() + " [bar 0/3000, enabled]");
    EXPECT_EQ(window.log.back(), "unlock");
    EXPECT_FALSE(std::filesystem::exists(test::fsPath(folder.file("joined"))));
}

// As when the window is closed while a box is up: the command goes on at once, without the
// box, is asked to stop, and nothing it sends afterwards reaches the window.
TEST_F(CommandRunnerTest, StoppingDuringABoxReleasesTheCommandAndDropsItsLaterCalls) {
    const std::string source = folder.file("small");
    test::writeFile(source, test::patternBytes(1000));
    window.whileBoxShown = [&] { runner.stop(); };

    runner.startSplit({source, folder.prefix(), "64"});
    serveUntilTheEnd();

    EXPECT_FALSE(runner.running());
    EXPECT_EQ(ends, 0);
    const std::vector<std::string> expected = {
        "lock",
        "notice: Размер получаемых блоков не может быть больше размера файла [bar 0/0, "
        "enabled]"};
    EXPECT_EQ(window.log, expected);
    // The window going releases the system though the command's own end never reached it.
    EXPECT_EQ(desktop.log, (std::vector<std::string>{"awake", "asleep"}));
    // Stopped before its part, or after writing all of it.
    if (std::filesystem::exists(test::fsPath(folder.file("Section1.mvr")))) {
        EXPECT_EQ(test::readFile(folder.file("Section1.mvr")), test::patternBytes(1000));
    }
}

}  // namespace

/*
 * Tests that a stop request, set with requestStop and cleared with clearStopRequest, makes
 * SplitCommand and JoinCommand end with an "interrupted" failure once the unit in hand is
 * finished. Each test builds a source or a list of sources in a TempDir and drives the command
 * through a RecordingPage. The stop is asked either from the page's position callback or, while
 * the command blocks on a FIFO, from the test thread. The request lives outside the fixture, so
 * TearDown clears it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "RecordingPage.h"
#include "tests/support/TestFiles.h"
#include "commands/Failure.h"
#include "commands/JoinCommand.h"
#include "commands/SplitCommand.h"
#include "commands/StopRequest.h"

namespace mervaro {
namespace {

using test::RecordingPage;
using test::TempDir;

class StopRequestTest : public ::testing::Test {
protected:
    // Without this, a request left set by a failed test would interrupt the next one at once.
    void TearDown() override { clearStopRequest(); }

    std::string part(int number) const {
        return dir.file("Section" + std::to_string(number) + ".mvr");
    }

    // A part size of "1" means 1024-byte parts here. A 3000-byte source therefore needs three
    // parts, which lets the tests check that the third is never made.
    void splitSource(std::int64_t size) {
        content = test::patternBytes(size);
        test::writeFile(dir.file("source.bin"), content);
        page.source = dir.file("source.bin");
        page.folder = dir.prefix();
        page.partSize = "1";
    }

    // Runs the command on a thread of its own, as a window does, and asks it to stop once it
    // blocks, waking it until it has ended.
    template <typename Command>
    std::optional<Failure> runAndStopWhenBlocked() {
        // ended is atomic because the worker writes it while this thread polls it. failure is read
        // only after join, so it needs no guard.
        std::atomic<bool> ended{false};
        std::optional<Failure> failure;
        std::thread worker([&] {
            failure = Command().run(page);
            ended = true;
        });
        // The pause gives the command time to reach its blocking call. An interrupt that lands
        // before it blocks may not end the wait, so the loop below sends one every 10 ms until the
        // worker reports it has ended.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        requestStop();
        while (!ended) {
            interruptBlockingCall(worker);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        worker.join();
        return failure;
    }

    TempDir dir;
    RecordingPage page;
    std::string content;
};

TEST_F(StopRequestTest, ASplitAskedToStopFinishesItsPartAndMakesNoFurtherOne) {
    splitSource(3000);
    // The request comes when the reported position reaches 1024. The assertions expect the part
    // then being written to be completed up to 2048 bytes, and no third part to be started.
    page.onPosition = [](std::int64_t position) {
        if (position == 1024) requestStop();
    };

    const std::optional<Failure> failure = SplitCommand().run(page);

    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->what(), std::string("interrupted"));
    EXPECT_TRUE(page.atRestWithoutBox());
    EXPECT_EQ(test::readFile(part(1)) + test::readFile(part(2)), content.substr(0, 2048));
    EXPECT_FALSE(std::filesystem::exists(part(3)));
}

TEST_F(StopRequestTest, AJoinAskedToStopFinishesItsSourceAndOpensNoFurtherOne) {
    page.destination = dir.file("out");
    for (const char* name : {"a", "b", "c"}) {
        test::writeFile(dir.file(name), name);
        page.sources.push_back(dir.file(name));
    }
    // The bar is set to 0 as the join starts, and again once the first source is in.
    int calls = 0;
    // The second call follows the first source "a", so "b" and "c" are never read and the
    // destination holds just "a".
    page.onPosition = [&](std::int64_t) {
        if (++calls == 2) requestStop();
    };

    const std::optional<Failure> failure = JoinCommand().run(page);

    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->what(), std::string("interrupted"));
    EXPECT_TRUE(page.atRestWithoutBox());
    EXPECT_EQ(test::readFile(page.destination), "a");
}

// A pipe nobody reads or writes holds its opening forever: the request cuts it short.
TEST_F(StopRequestTest, ACommandWaitingOnAPipeEndsWhenAskedToStop) {
    splitSource(3000);
    // Part 2 is made a FIFO, so the split writes part 1 and then blocks opening part 2, which has
    // no reader. The test is skipped where FIFOs cannot be made.
    if (!test::makeFifo(part(2))) GTEST_SKIP() << "no FIFOs on this system";
    std::optional<Failure> failure = runAndStopWhenBlocked<SplitCommand>();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->what(), std::string("interrupted"));
    EXPECT_EQ(test::readFile(part(1)), content.substr(0, 1024));
    EXPECT_FALSE(std::filesystem::exists(part(3)));

    // The join below blocks opening the FIFO for reading, with no writer. The request left by the
    // split is cleared and the page reset so that neither carries over into it.
    clearStopRequest();
    page = RecordingPage{};
    page.destination = dir.file("out");
    page.sources = {part(1), part(2)};
    failure = runAndStopWhenBlocked<JoinCommand>();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->what(), std::string("interrupted"));
    EXPECT_TRUE(page.atRestWithoutBox());
    // Only part 1's 1024 bytes reach the destination; the FIFO contributes nothing.
    EXPECT_EQ(test::readFile(page.destination), content.substr(0, 1024));
}

}  // namespace
}  // namespace mervaro

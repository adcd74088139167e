/*
 * Checks that a stop request ends a split or a join as interrupted at a boundary: after the part
 * or source in hand, or out of a blocking open of a FIFO. Progress callbacks raise the request at
 * a chosen position. runAndStopWhenBlocked raises it from the test thread while a worker thread is
 * stuck opening a pipe. requestStop and clearStopRequest take no object, so the request is shared
 * across tests. TearDown and the pipe test clear it between commands.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Failure.h"
#include "engine/JoinCommand.h"
#include "engine/SplitCommand.h"
#include "engine/StopRequest.h"
#include "tests/engine/RecordingProgress.h"
#include "tests/support/Eventually.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

using test::RecordingProgress;
using test::TempDir;

class StopRequestTest : public ::testing::Test {
protected:
    // A request left set would make the next test's command end at once, so it is cleared after
    // every test whatever its result.
    void TearDown() override { clearStopRequest(); }

    std::string part(int number) const {
        return dir.file("Section" + std::to_string(number) + ".mvr");
    }

    // Writes size pattern bytes and aims a split of them at 1024-byte parts under dir's prefix;
    // for 3000 bytes those would be parts of 1024, 1024 and 952.
    void splitSource(std::int64_t size) {
        content = test::patternBytes(size);
        test::writeFile(dir.file("source.bin"), content);
        splitRequest = {dir.file("source.bin"), dir.prefix(), 1024};
    }

    // An interruption carries no operation and no path; any other failure, or a Done, gives false.
    static bool wasInterrupted(const Outcome& outcome) {
        const auto* failure = std::get_if<Failure>(&outcome);
        return failure && failure->operation == Operation::none &&
               failure->reason == Reason::interrupted && failure->path.empty();
    }

    // Runs the command on a thread of its own, as a window does, and asks it to stop once it
    // waits in opening the pipe, waking it until it has ended.
    Outcome runAndStopWhenBlocked(const std::function<Outcome()>& command) {
        std::packaged_task<Outcome()> task(command);
        std::future<Outcome> outcome = task.get_future();
        std::thread worker(std::move(task));
        // The request is raised only once the worker is seen blocked in open, so what is tested is
        // cutting a wait short, not a check made before opening.
        EXPECT_TRUE(test::eventually([] { return test::waitsInOpen(); }))
            << "the command never waited on the pipe";
        requestStop();
        // A single wake may land before the worker is back in the blocking call, so it is repeated
        // every 10 ms until the future holds the outcome.
        do {
            interruptBlockingCall(worker);
        } while (outcome.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready);
        worker.join();
        return outcome.get();
    }

    TempDir dir;
    SplitRequest splitRequest;
    JoinRequest joinRequest;
    RecordingProgress progress;
    std::string content;
};

TEST_F(StopRequestTest, ASplitAskedToStopFinishesItsPartAndMakesNoFurtherOne) {
    splitSource(3000);
    // The request comes as the first part's 1024 bytes are reported, while the second part is
    // still to be written.
    progress.onAdvanced = [](const Position& position) {
        if (position.bytes == 1024) requestStop();
    };

    const Outcome outcome = split(splitRequest, progress);

    EXPECT_TRUE(wasInterrupted(outcome)) << test::describe(outcome);
    EXPECT_EQ(progress.log, (RecordingProgress::Log{"started 3000/3", "at 0/0", "at 1024/1"}));
    // Parts 1 and 2 together hold the first 2048 bytes: the part begun when the stop came is
    // completed rather than left short, though its advance is never reported.
    EXPECT_EQ(test::readFile(part(1)) + test::readFile(part(2)), content.substr(0, 2048));
    EXPECT_FALSE(std::filesystem::exists(part(3)));
}

TEST_F(StopRequestTest, AJoinAskedToStopFinishesItsSourceAndOpensNoFurtherOne) {
    joinRequest.destination = dir.file("out");
    for (const char* name : {"a", "b", "c"}) {
        test::writeFile(dir.file(name), name);
        joinRequest.sources.push_back(dir.file(name));
    }
    // Once the first source is in.
    progress.onAdvanced = [](const Position& position) {
        // Raised once source a is copied, with b and c still unopened.
        if (position.items == 1) requestStop();
    };

    const Outcome outcome = join(joinRequest, progress);

    EXPECT_TRUE(wasInterrupted(outcome)) << test::describe(outcome);
    EXPECT_EQ(progress.log, (RecordingProgress::Log{"started 3/3", "at 1/1"}));
    // The destination is not kept holding a partial join.
    EXPECT_FALSE(std::filesystem::exists(joinRequest.destination)) << "no file of source a alone";
}

// A pipe nobody reads or writes holds its opening forever: the request cuts it short.
TEST_F(StopRequestTest, ACommandWaitingOnAPipeEndsWhenAskedToStop) {
    splitSource(3000);
    // Part 2's name is taken by a FIFO with no reader, so the split writes part 1 and then blocks
    // opening part 2.
    if (!test::makeFifo(part(2))) GTEST_SKIP() << "no FIFOs on this system";
    Outcome outcome = runAndStopWhenBlocked([&] { return split(splitRequest, progress); });
    EXPECT_TRUE(wasInterrupted(outcome)) << test::describe(outcome);
    EXPECT_EQ(test::readFile(part(1)), content.substr(0, 1024));
    EXPECT_FALSE(std::filesystem::exists(part(3)));

    // runAndStopWhenBlocked leaves the request set, and the join would otherwise end before ever
    // reaching the pipe.
    clearStopRequest();
    // The join copies part 1 and then blocks opening the FIFO part 2, which has no writer.
    joinRequest = {dir.file("out"), {part(1), part(2)}};
    outcome = runAndStopWhenBlocked([&] { return join(joinRequest, progress); });
    EXPECT_TRUE(wasInterrupted(outcome)) << test::describe(outcome);
    EXPECT_FALSE(std::filesystem::exists(joinRequest.destination));
    // Neither the destination nor the temporary file named after it is left behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file(".out.mervaro-join")));
}

}  // namespace
}  // namespace mervaro

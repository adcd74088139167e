#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Failure.h"
#include "engine/JoinCommand.h"
#include "engine/SplitCommand.h"
#include "engine/StopRequest.h"
#include "engine/system/ReplacingFile.h"
#include "tests/engine/RecordingProgress.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

using test::expectDone;
using test::RecordingProgress;
using test::TempDir;
using Log = RecordingProgress::Log;

// The flush's reports, which follow the last advance, grow, count against the bytes written
// and end with all of them out.
void expectFlushReported(const Log& log, std::int64_t bytes) {
    std::size_t first = 0;
    while (first < log.size() && !log[first].starts_with("flushed")) ++first;
    ASSERT_LT(first, log.size()) << "no flush was reported";
    ASSERT_GT(first, 0u);
    EXPECT_TRUE(log[first - 1].starts_with("at " + std::to_string(bytes) + "/"));
    std::int64_t before = 0;
    for (std::size_t i = first; i < log.size(); ++i) {
        const std::string suffix = "/" + std::to_string(bytes);
        ASSERT_TRUE(log[i].starts_with("flushed ") && log[i].ends_with(suffix)) << log[i];
        const std::int64_t out = std::stoll(log[i].substr(8));
        EXPECT_GE(out, before) << log[i];
        EXPECT_LE(out, bytes) << log[i];
        before = out;
    }
    EXPECT_EQ(log.back(), "flushed " + std::to_string(bytes) + "/" + std::to_string(bytes));
}

bool anyFlushReported(const Log& log) {
    for (const std::string& entry : log)
        if (entry.starts_with("flushed")) return true;
    return false;
}

struct SyncCase {
    std::int64_t sourceSize;
    std::int64_t partSize;
    std::int64_t parts;

    friend void PrintTo(const SyncCase& c, std::ostream* out) {
        *out << c.sourceSize << " bytes in parts of " << c.partSize;
    }
};

class SyncSplitTest : public ::testing::TestWithParam<SyncCase> {
public:
    std::string part(std::int64_t number) const {
        return dir.file("Section" + std::to_string(number) + ".mvr");
    }

    TempDir dir;
    RecordingProgress progress;
};

TEST_P(SyncSplitTest, IsDoneWithEveryPartWholeOnceTheFlushHasReportedAllBytesOut) {
    const SyncCase& c = GetParam();
    const std::string content = test::patternBytes(c.sourceSize);
    test::writeFile(dir.file("source.bin"), content);

    const Outcome outcome =
        split({dir.file("source.bin"), dir.prefix(), c.partSize, true}, progress);

    expectDone(outcome, c.parts, c.sourceSize);
    expectFlushReported(progress.log, c.sourceSize);
    std::string joined;
    for (std::int64_t n = 1; n <= c.parts; ++n) joined += test::readFile(part(n));
    EXPECT_EQ(joined, content);
    EXPECT_FALSE(std::filesystem::exists(part(c.parts + 1)));
}

INSTANTIATE_TEST_SUITE_P(Cases, SyncSplitTest,
                         ::testing::Values(SyncCase{0, 65536, 1}, SyncCase{5, 65536, 1},
                                           SyncCase{3 * 65536 + 7, 65536, 4},
                                           SyncCase{4 * 1024 * 1024, 1024 * 1024, 4}));

TEST(SyncRequestTest, SplitWithoutTheRequestReportsNoFlush) {
    TempDir dir;
    test::writeFile(dir.file("source.bin"), test::patternBytes(70000));
    RecordingProgress progress;

    expectDone(split({dir.file("source.bin"), dir.prefix(), 65536}, progress), 2, 70000);

    EXPECT_FALSE(anyFlushReported(progress.log));
}

TEST(SyncRequestTest, JoinIsDoneWithTheDestinationWholeOnceTheFlushHasReportedAllBytesOut) {
    TempDir dir;
    const std::string first = test::patternBytes(100000, 1);
    const std::string second = test::patternBytes(3000, 2);
    test::writeFile(dir.file("a"), first);
    test::writeFile(dir.file("b"), second);
    RecordingProgress progress;

    const Outcome outcome =
        join({dir.file("joined"), {dir.file("a"), dir.file("b")}, true}, progress);

    expectDone(outcome, 2, 103000);
    expectFlushReported(progress.log, 103000);
    EXPECT_EQ(test::readFile(dir.file("joined")), first + second);
}

TEST(SyncRequestTest, JoinWithoutTheRequestReportsNoFlush) {
    TempDir dir;
    test::writeFile(dir.file("a"), "ab");
    test::writeFile(dir.file("b"), "cd");
    RecordingProgress progress;

    expectDone(join({dir.file("joined"), {dir.file("a"), dir.file("b")}}, progress), 2, 4);

    EXPECT_FALSE(anyFlushReported(progress.log));
}

// A stop that comes once the last byte is copied ends the command before done: the window
// closed while the bar was in its last stretch.
TEST(SyncRequestTest, AStopOnceTheBytesAreCopiedEndsTheSplitAsInterruptedKeepingItsParts) {
    TempDir dir;
    const std::string content = test::patternBytes(2 * 65536);
    test::writeFile(dir.file("source.bin"), content);
    RecordingProgress progress;
    progress.onAdvanced = [](const Position& position) {
        if (position.items == 2) requestStop();
    };
    clearStopRequest();

    const Outcome outcome = split({dir.file("source.bin"), dir.prefix(), 65536, true}, progress);
    clearStopRequest();

    const auto* failure = std::get_if<Failure>(&outcome);
    ASSERT_TRUE(failure) << test::describe(outcome);
    EXPECT_EQ(failure->reason, Reason::interrupted);
    EXPECT_EQ(test::readFile(dir.file("Section1.mvr")) + test::readFile(dir.file("Section2.mvr")),
              content);
}

// The bytes were whole but not yet on the device: the destination is as it was.
TEST(SyncRequestTest, AStopOnceTheBytesAreCopiedEndsTheJoinAsInterruptedLeavingTheDestination) {
    TempDir dir;
    test::writeFile(dir.file("joined"), "earlier");
    test::writeFile(dir.file("a"), "ab");
    test::writeFile(dir.file("b"), "cd");
    RecordingProgress progress;
    progress.onAdvanced = [](const Position& position) {
        if (position.items == 2) requestStop();
    };
    clearStopRequest();

    const Outcome outcome = join({dir.file("joined"), {dir.file("a"), dir.file("b")}, true}, progress);
    clearStopRequest();

    const auto* failure = std::get_if<Failure>(&outcome);
    ASSERT_TRUE(failure) << test::describe(outcome);
    EXPECT_EQ(failure->reason, Reason::interrupted);
    EXPECT_EQ(test::readFile(dir.file("joined")), "earlier");
    EXPECT_FALSE(std::filesystem::exists(test::fsPath(temporaryNameFor(dir.file("joined")))));
}

// A pipe keeps nothing that a flush could put on a device: the join is done once its reader
// has every byte.
TEST(SyncRequestTest, JoinIntoAPipeIsDoneWithoutAFlushOfIt) {
    TempDir dir;
    const std::string pipe = dir.file("pipe");
    if (!test::makeFifo(pipe)) GTEST_SKIP() << "this system has no FIFOs";
    test::writeFile(dir.file("a"), "ab");
    test::writeFile(dir.file("b"), "cd");
    std::string received;
    std::thread reader([&] { received = test::readFile(pipe); });
    RecordingProgress progress;

    const Outcome outcome = join({pipe, {dir.file("a"), dir.file("b")}, true}, progress);
    reader.join();

    expectDone(outcome, 2, 4);
    EXPECT_EQ(received, "abcd");
    expectFlushReported(progress.log, 4);
}

// A disk written as a whole keeps a cache of its own, which is flushed as such.
TEST(SyncRequestTest, JoinOntoABlockDeviceIsDoneWithItsBytesOnIt) {
    TempDir dir;
    test::writeFile(dir.file("disk.img"), std::string(200 * 1024, '\0'));
    test::LoopDevice device(dir.file("disk.img"));
    if (device.path().empty()) GTEST_SKIP() << "no loop device can be attached here";
    const std::string first = test::patternBytes(65536, 3);
    const std::string second = test::patternBytes(4096, 4);
    test::writeFile(dir.file("a"), first);
    test::writeFile(dir.file("b"), second);
    RecordingProgress progress;

    const Outcome outcome =
        join({device.path(), {dir.file("a"), dir.file("b")}, true}, progress);

    expectDone(outcome, 2, 65536 + 4096);
    EXPECT_EQ(test::readFile(dir.file("disk.img")).substr(0, 65536 + 4096), first + second);
}

}  // namespace
}  // namespace mervaro

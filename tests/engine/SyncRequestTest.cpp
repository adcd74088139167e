/*
 * Tests the flush that a split or join asks for with its last request field set. After the last
 * advance, progress reports "flushed n/total" lines that grow to the total before Done. Without
 * the field, no such line appears. Parameterized suites cover sizes, part counts and how finely
 * the flush reports. Stop tests show that a stop during or just before the flush gives an
 * interrupted failure, keeping a split's parts and leaving a join's destination as it was. Pipes
 * and loop block devices are tried as destinations. Tests that need the flush to come after the
 * copy skip where DeviceFlush::afterCopy() is false.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/Failure.h"
#include "engine/JoinCommand.h"
#include "engine/SplitCommand.h"
#include "engine/StopRequest.h"
#include "engine/copy/DeviceFlush.h"
#include "engine/system/ReplacingFile.h"
#include "tests/engine/Places.h"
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
    // Index of the first flush report; every entry from there on must be one.
    std::size_t first = 0;
    while (first < log.size() && !log[first].starts_with("flushed")) ++first;
    ASSERT_LT(first, log.size()) << "no flush was reported";
    // A flush report can never be the log's first entry.
    ASSERT_GT(first, 0u);
    // The entry just before the flush is the last advance, already counting every byte.
    EXPECT_TRUE(log[first - 1].starts_with("at " + std::to_string(bytes) + "/"));
    std::int64_t before = 0;
    for (std::size_t i = first; i < log.size(); ++i) {
        const std::string suffix = "/" + std::to_string(bytes);
        ASSERT_TRUE(log[i].starts_with("flushed ") && log[i].ends_with(suffix)) << log[i];
        // substr(8) skips "flushed " and stoll stops at the slash, so "flushed 4096/70000" gives
        // 4096.
        const std::int64_t out = std::stoll(log[i].substr(8));
        EXPECT_GE(out, before) << log[i];
        EXPECT_LE(out, bytes) << log[i];
        before = out;
    }
    // However the reports step, the last one has every byte out.
    EXPECT_EQ(log.back(), "flushed " + std::to_string(bytes) + "/" + std::to_string(bytes));
}

// What each report of the flush said was on the device, in order.
std::vector<std::int64_t> flushReports(const Log& log) {
    // Same parse as in expectFlushReported; entries of other kinds are skipped.
    std::vector<std::int64_t> out;
    for (const std::string& entry : log)
        if (entry.starts_with("flushed ")) out.push_back(std::stoll(entry.substr(8)));
    return out;
}

bool anyFlushReported(const Log& log) {
    // The prefix has no trailing space, so any entry about the flush counts.
    for (const std::string& entry : log)
        if (entry.starts_with("flushed")) return true;
    return false;
}

// One split: parts is the count expected, e.g. 3 * 65536 + 7 bytes in 65536-byte parts gives three
// full parts and one of 7 bytes, so 4.
struct SyncCase {
    std::int64_t sourceSize;
    std::int64_t partSize;
    std::int64_t parts;

    // Lets gtest name a failing case by its sizes instead of its raw bytes.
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

    // The fourth field set to true asks for the flush.
    const Outcome outcome =
        split({dir.file("source.bin"), dir.prefix(), c.partSize, true}, progress);

    expectDone(outcome, c.parts, c.sourceSize);
    expectFlushReported(progress.log, c.sourceSize);
    std::string joined;
    for (std::int64_t n = 1; n <= c.parts; ++n) joined += test::readFile(part(n));
    EXPECT_EQ(joined, content);
    // No part beyond the expected count is made.
    EXPECT_FALSE(std::filesystem::exists(part(c.parts + 1)));
}

// An empty source still makes one part; 4 MiB in 1 MiB parts makes exactly 4.
INSTANTIATE_TEST_SUITE_P(Cases, SyncSplitTest,
                         ::testing::Values(SyncCase{0, 65536, 1}, SyncCase{5, 65536, 1},
                                           SyncCase{3 * 65536 + 7, 65536, 4},
                                           SyncCase{4 * 1024 * 1024, 1024 * 1024, 4}));

// One split or join, named for the generated test name; sources are sizes of the pattern files to
// write.
struct StepsCase {
    const char* name;
    std::vector<std::int64_t> sources;
    // For a split of the one source; nothing for a join of them all.
    std::optional<std::int64_t> partSize;

    // Prints the case by its name alone.
    friend void PrintTo(const StepsCase& c, std::ostream* out) { *out << c.name; }
};

// The bar's last stretch moves as the device takes the command's own files, a few mebibytes
// at a time, whether they are a few large parts, many small ones or one joined file: on a
// USB stick writing 5 MB/s it moves every second.
class FlushStepsTest : public ::testing::TestWithParam<StepsCase> {};

TEST_P(FlushStepsTest, TheFlushReportsTheBytesOnTheDeviceAFewMebibytesAtATime) {
    if (!DeviceFlush::afterCopy())
        GTEST_SKIP() << "this system puts each file on the device as it is closed, within the copy";
    const StepsCase& c = GetParam();
    TempDir dir;
    std::vector<std::string> sources;
    std::int64_t bytes = 0;
    for (const std::int64_t size : c.sources) {
        sources.push_back(dir.file("source" + std::to_string(sources.size())));
        // Seeding each pattern with its size gives the sources distinct bytes.
        test::writeFile(sources.back(), test::patternBytes(size, static_cast<unsigned>(size)));
        bytes += size;
    }
    RecordingProgress progress;

    // partSize chooses the command: a split of the first source, or a join of all of them into
    // "joined".
    const Outcome outcome =
        c.partSize ? split({sources.front(), dir.prefix(), *c.partSize, true}, progress)
                   : join({dir.file("joined"), sources, true}, progress);

    ASSERT_TRUE(std::holds_alternative<Done>(outcome)) << test::describe(outcome);
    expectFlushReported(progress.log, bytes);
    const std::vector<std::int64_t> reports = flushReports(progress.log);
    // Reports strictly between 0 and the total are the flush's intermediate steps.
    const auto between = std::count_if(reports.begin(), reports.end(),
                                       [&](std::int64_t out) { return out > 0 && out < bytes; });
    // At least one step per 4 MiB, and never fewer than one: 12 MiB + 5 needs 3, the 11 MiB + 3
    // join needs 2, and 32768 bytes in 328 parts of 100 needs 1.
    EXPECT_GE(between, std::max<std::int64_t>(1, bytes / (4 * test::kMiB)))
        << ::testing::PrintToString(reports);
    // No two successive reports are more than 4 MiB apart.
    for (std::size_t i = 1; i < reports.size(); ++i)
        EXPECT_LE(reports[i] - reports[i - 1], 4 * test::kMiB) << ::testing::PrintToString(reports);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlushStepsTest,
    ::testing::Values(
        StepsCase{"SplitIntoLargeParts", {12 * test::kMiB + 5}, 4 * test::kMiB},
        StepsCase{"SplitIntoManySmallParts", {9 * test::kMiB}, 65536},
        StepsCase{"SplitIntoPartsOfAFewBytes", {8 * 4096}, 100},
        StepsCase{"JoinIntoOneFile", {6 * test::kMiB, 5 * test::kMiB + 3}, std::nullopt}),
    [](const ::testing::TestParamInfo<StepsCase>& named) { return named.param.name; });

// A stop while the device takes the bytes ends the flush there, as interrupted, before it
// reports them all on the device; the parts it wrote stay.
TEST(SyncRequestTest, AStopWhileTheDeviceTakesTheBytesEndsTheSplitAsInterrupted) {
    if (!DeviceFlush::afterCopy())
        GTEST_SKIP() << "this system puts each file on the device as it is closed, within the copy";
    TempDir dir;
    const std::int64_t bytes = 12 * test::kMiB;
    const std::string content = test::patternBytes(bytes);
    test::writeFile(dir.file("source.bin"), content);
    RecordingProgress progress;
    // The stop is asked at the first report with bytes on the device, well before the last of the
    // 12 MiB.
    progress.onFlushed = [](std::int64_t out) {
        if (out > 0) requestStop();
    };
    // Starts from no request, whatever ran before on this thread.
    clearStopRequest();

    const Outcome outcome =
        split({dir.file("source.bin"), dir.prefix(), 4 * test::kMiB, true}, progress);
    // Clears the request raised by the callback so no later test sees it.
    clearStopRequest();

    EXPECT_EQ(test::failureOf(outcome).reason, Reason::interrupted);
    const std::vector<std::int64_t> reports = flushReports(progress.log);
    ASSERT_FALSE(reports.empty());
    EXPECT_GT(reports.back(), 0);
    // A last report below the total shows the flush ended early instead of running to completion.
    EXPECT_LT(reports.back(), bytes) << "the flush went on after the stop";
    std::string parts;
    // 12 MiB in 4 MiB parts is three parts, all whole although the flush was cut short.
    for (int n = 1; n <= 3; ++n)
        parts += test::readFile(dir.file("Section" + std::to_string(n) + ".mvr"));
    EXPECT_EQ(parts, content);
}

TEST(SyncRequestTest, SplitWithoutTheRequestReportsNoFlush) {
    TempDir dir;
    test::writeFile(dir.file("source.bin"), test::patternBytes(70000));
    RecordingProgress progress;

    // No fourth field, so no flush; 70000 bytes in 65536-byte parts gives 2 parts.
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

    // 100000 + 3000 = 103000 bytes from 2 sources.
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
    // items reaches 2 when the second and last 65536-byte part is copied, so the stop falls
    // between the copy and the flush.
    progress.onAdvanced = [](const Position& position) {
        if (position.items == 2) requestStop();
    };
    clearStopRequest();

    const Outcome outcome = split({dir.file("source.bin"), dir.prefix(), 65536, true}, progress);
    clearStopRequest();

    const auto* failure = std::get_if<Failure>(&outcome);
    ASSERT_TRUE(failure) << test::describe(outcome);
    EXPECT_EQ(failure->reason, Reason::interrupted);
    // Both parts stay whole even though the outcome is a failure.
    EXPECT_EQ(test::readFile(dir.file("Section1.mvr")) + test::readFile(dir.file("Section2.mvr")),
              content);
}

// The bytes were whole but not yet on the device: the destination is as it was.
TEST(SyncRequestTest, AStopOnceTheBytesAreCopiedEndsTheJoinAsInterruptedLeavingTheDestination) {
    TempDir dir;
    // A destination already present shows that an interrupted join leaves it unchanged.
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
    // temporaryNameFor gives where the join stages its output; it is gone as well.
    EXPECT_FALSE(std::filesystem::exists(test::fsPath(temporaryNameFor(dir.file("joined")))));
}

// A pipe keeps nothing that a flush could put on a device: the join is done once its reader
// has every byte.
TEST(SyncRequestTest, JoinIntoAPipeIsDoneWithoutAFlushOfIt) {
    TempDir dir;
    const std::string pipe = dir.file("pipe");
    // FIFOs are not available on every system, so the test is skipped where one cannot be made.
    if (!test::makeFifo(pipe)) GTEST_SKIP() << "this system has no FIFOs";
    test::writeFile(dir.file("a"), "ab");
    test::writeFile(dir.file("b"), "cd");
    std::string received;
    // Without a reader, the join's open of the pipe would block, so reading starts on another
    // thread first.
    std::thread reader([&] { received = test::readFile(pipe); });
    RecordingProgress progress;

    const Outcome outcome = join({pipe, {dir.file("a"), dir.file("b")}, true}, progress);
    // Joined before checking received, so every byte the join wrote has been read.
    reader.join();

    expectDone(outcome, 2, 4);
    EXPECT_EQ(received, "abcd");
    // Progress still shows the flush steps ending at 4/4.
    expectFlushReported(progress.log, 4);
}

// A disk written as a whole keeps a cache of its own, which is flushed as such.
TEST(SyncRequestTest, JoinOntoABlockDeviceIsDoneWithItsBytesOnIt) {
    TempDir dir;
    // A 200 KiB image of zeros, large enough for the 69632 bytes joined onto it.
    test::writeFile(dir.file("disk.img"), std::string(200 * 1024, '\0'));
    test::LoopDevice device(dir.file("disk.img"));
    // Attaching a loop device needs rights the test may lack; an empty path means none was
    // attached.
    if (device.path().empty()) GTEST_SKIP() << "no loop device can be attached here";
    const std::string first = test::patternBytes(65536, 3);
    const std::string second = test::patternBytes(4096, 4);
    test::writeFile(dir.file("a"), first);
    test::writeFile(dir.file("b"), second);
    RecordingProgress progress;

    const Outcome outcome =
        join({device.path(), {dir.file("a"), dir.file("b")}, true}, progress);

    expectDone(outcome, 2, 65536 + 4096);
    // Read back through the image file: its first 65536 + 4096 bytes are the two sources in order.
    EXPECT_EQ(test::readFile(dir.file("disk.img")).substr(0, 65536 + 4096), first + second);
}

}  // namespace
}  // namespace mervaro

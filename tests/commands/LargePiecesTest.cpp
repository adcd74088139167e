/*
 * Runs SplitCommand and JoinCommand on pieces of a mebibyte and more, once in each Place the suite
 * lists. Each test checks the order of progress positions, the sizes and bytes written, and what
 * stays after a failure midway. Splits cut a patterned source into 1 MiB parts; joins take four 2
 * MiB sources. splitFailureLog and joinFailureLog build the whole log a failed run leaves, so each
 * test names only the positions reached.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "Places.h"
#include "RecordingPage.h"
#include "tests/support/TestFiles.h"
#include "commands/JoinCommand.h"
#include "commands/SplitCommand.h"

namespace mervaro {
namespace {

using test::Place;
using test::RecordingPage;
using test::TempDir;
using Log = std::vector<std::string>;

constexpr std::int64_t kMiB = std::int64_t{1} << 20;

std::string position(std::int64_t value) { return "position " + std::to_string(value); }

// Parts and sources of a mebibyte and more, copied in chunks of the kernel's and the buffer's.
class LargePiecesTest : public ::testing::TestWithParam<Place> {
protected:
    // An empty base means TempDir's default folder; a base that is not a directory skips the test
    // before dir is made.
    void SetUp() override {
        const Place& place = GetParam();
        if (!place.base.empty() && !std::filesystem::is_directory(place.base))
            GTEST_SKIP() << place.base << " is not there";
        dir = place.base.empty() ? std::make_unique<TempDir>()
                                 : std::make_unique<TempDir>(place.base);
    }

    std::string file(const std::string& name) const { return dir->file(name); }
    std::string part(int number) const { return file("Section" + std::to_string(number) + ".mvr"); }

    // Counts up from Section1.mvr and stops at the first number that is not a regular file, so a
    // directory or a gap ends the list.
    std::vector<std::int64_t> partSizes() const {
        std::vector<std::int64_t> sizes;
        for (int n = 1; std::filesystem::is_regular_file(part(n)); ++n)
            sizes.push_back(static_cast<std::int64_t>(std::filesystem::file_size(part(n))));
        return sizes;
    }

    // A source for a split into parts of 1 MiB.
    void splitSource(std::int64_t size) {
        content = test::patternBytes(size, 7);
        test::writeFile(file("source.bin"), content);
        page.source = file("source.bin");
        page.folder = dir->prefix();
        // The folder prefix carries its separator, so the parts land inside dir; 1024 KB makes
        // each part 1 MiB.
        page.partSize = "1024";
    }

    // Four sources of 2 MiB each, the third of them missing when asked, to join.
    void joinSources(bool thirdMissing = false) {
        page.destination = file("out");
        for (unsigned n = 0; n < 4; ++n) {
            const std::string name = "s" + std::to_string(n);
            sourceContents.push_back(test::patternBytes(2 * kMiB, n + 1));
            // A missing source keeps its content and path in the lists, so indexes still line up;
            // only its file is not written.
            if (!(thirdMissing && n == 2)) test::writeFile(file(name), sourceContents.back());
            page.sources.push_back(file(name));
        }
    }

    // A failed split logs the maximum before disabling start, then each part's position, then
    // enables start before resetting the bar and clearing the source field.
    Log splitFailureLog(std::vector<std::int64_t> positions) const {
        Log log{"maximum " + std::to_string(content.size()), "disable"};
        for (const std::int64_t p : positions) log.push_back(position(p));
        log.insert(log.end(), {"enable", "position 0", "clear source"});
        return log;
    }

    // A failed join disables start, sizes the bar to 4 and resets it, and logs the index of each
    // source reached. It then resets the bar before enabling start.
    static Log joinFailureLog(std::vector<std::int64_t> positions) {
        Log log{"disable", "maximum 4", "position 0"};
        for (const std::int64_t p : positions) log.push_back(position(p));
        log.insert(log.end(), {"position 0", "enable"});
        return log;
    }

    std::unique_ptr<TempDir> dir;
    RecordingPage page;
    std::string content;
    std::vector<std::string> sourceContents;
};

TEST_P(LargePiecesTest, SplitMovesTheBarPartByPartInOrder) {
    // 5 MiB + 7 bytes give five full parts and a 7-byte sixth; the first 8 entries are the
    // maximum, the disable and a position at each part's start.
    splitSource(5 * kMiB + 7);

    EXPECT_FALSE(SplitCommand().run(page));

    Log expected{"maximum " + std::to_string(content.size()), "disable"};
    for (std::int64_t n = 0; n < 6; ++n) expected.push_back(position(n * kMiB));
    EXPECT_EQ(Log(page.log.begin(), page.log.begin() + 8), expected);
    EXPECT_EQ(partSizes(), (std::vector<std::int64_t>{kMiB, kMiB, kMiB, kMiB, kMiB, 7}));
    std::string joined;
    for (int n = 1; n <= 6; ++n) joined += test::readFile(part(n));
    EXPECT_EQ(joined, content);
}

TEST_P(LargePiecesTest, SplitStopsAtAPartThatCannotBeCreatedAfterTheOnesBefore) {
    splitSource(5 * kMiB);
    // A directory takes part 3's name, so only parts 1 and 2 are written.
    std::filesystem::create_directory(part(3));
    EXPECT_TRUE(SplitCommand().run(page));
    EXPECT_EQ(page.log, splitFailureLog({0, kMiB, 2 * kMiB}));
    EXPECT_EQ(partSizes(), (std::vector<std::int64_t>{kMiB, kMiB}));
    EXPECT_EQ(test::readFile(part(2)), content.substr(kMiB, kMiB));
}

// Nothing is made after a short part: what stays is a prefix of the source.
TEST_P(LargePiecesTest, SplitOfASourceThatShrinksKeepsNothingAfterTheShortPart) {
    splitSource(5 * kMiB);
    page.onPosition = [&](std::int64_t at) {
        // At the start of part 2 the source shrinks to 1.5 MiB, so part 2 gets half a MiB and the
        // split fails there.
        if (at == kMiB) std::filesystem::resize_file(page.source, kMiB + kMiB / 2);
    };
    EXPECT_TRUE(SplitCommand().run(page));
    EXPECT_EQ(page.log, splitFailureLog({0, kMiB}));
    EXPECT_EQ(partSizes(), (std::vector<std::int64_t>{kMiB, kMiB / 2}));
    EXPECT_FALSE(std::filesystem::exists(part(3)));
}

TEST_P(LargePiecesTest, SplitThatFailsInALaterPartReportsTheOnesBefore) {
    splitSource(5 * kMiB);
    page.onPosition = [&](std::int64_t at) {
        // Shrunk to 2.5 MiB, the source leaves parts 1 and 2 full and half a MiB for part 3.
        if (at == kMiB) std::filesystem::resize_file(page.source, 2 * kMiB + kMiB / 2);
    };
    EXPECT_TRUE(SplitCommand().run(page));
    EXPECT_EQ(page.log, splitFailureLog({0, kMiB, 2 * kMiB}));
    EXPECT_EQ(partSizes(), (std::vector<std::int64_t>{kMiB, kMiB, kMiB / 2}));
    // No part is made after the failed one.
    for (int n : {4, 5}) EXPECT_FALSE(std::filesystem::exists(part(n))) << n;
}

// A part that is no regular file takes its bytes in turn, between parts copied at explicit
// offsets.
TEST_P(LargePiecesTest, SplitWritesAPartThatIsNoFileInTurn) {
    splitSource(5 * kMiB);
    // Part 2 leads to /dev/null, so its MiB is discarded while every other part holds its own
    // range.
    std::filesystem::create_symlink("/dev/null", part(2));
    EXPECT_FALSE(SplitCommand().run(page));
    for (int n : {1, 3, 4, 5})
        EXPECT_EQ(test::readFile(part(n)), content.substr((n - 1) * kMiB, kMiB)) << n;
    EXPECT_TRUE(std::filesystem::is_symlink(part(2)));
}

TEST_P(LargePiecesTest, JoinMovesTheBarSourceBySourceInOrder) {
    joinSources();
    EXPECT_FALSE(JoinCommand().run(page));
    EXPECT_EQ(Log(page.log.begin(), page.log.begin() + 7),
              (Log{"disable", "maximum 4", "position 0", "position 0", "position 1", "position 2",
                   "position 3"}));
    std::string all;
    for (const std::string& s : sourceContents) all += s;
    EXPECT_EQ(test::readFile(page.destination), all);
}

TEST_P(LargePiecesTest, JoinStoppedByAMissingSourceKeepsTheOnesBefore) {
    joinSources(true);
    // s2 is missing: s0 and s1 are copied, and the bar never moves to index 2.
    EXPECT_TRUE(JoinCommand().run(page));
    EXPECT_EQ(page.log, joinFailureLog({0, 1}));
    EXPECT_EQ(test::readFile(page.destination), sourceContents[0] + sourceContents[1]);
}

// A file size limit, and the source indexes after the first 0 that the bar reaches before the join
// fails.
struct Limit {
    std::int64_t bytes;
    std::vector<std::int64_t> positions;
};

// The destination cannot grow past a limit: whichever source meets it, what stays is the
// sources in order up to the limit, and nothing of a later one beyond a gap.
TEST_P(LargePiecesTest, JoinThatCannotWriteEverythingKeepsWhatCameInOrder) {
    // With 3 MiB, s0 fits and s1 fails after its first MiB, so no position past 0 is logged. With
    // 5 MiB, s2 fails, so 0 and 1 are logged. Either way the destination holds the first limit
    // bytes of the sources in order.
    for (const Limit& limit : {Limit{3 * kMiB, {}}, Limit{5 * kMiB, {1}}}) {
        SCOPED_TRACE(limit.bytes);
        // Rebuilt each round, since joinSources appends to both the page and the contents.
        page = RecordingPage{};
        sourceContents.clear();
        joinSources();
        {
            test::FileSizeLimit fileSizeLimit(static_cast<std::uint64_t>(limit.bytes));
            EXPECT_TRUE(JoinCommand().run(page));
        }
        std::vector<std::int64_t> positions{0};
        positions.insert(positions.end(), limit.positions.begin(), limit.positions.end());
        EXPECT_EQ(page.log, joinFailureLog(positions));
        std::string all;
        for (const std::string& s : sourceContents) all += s;
        EXPECT_EQ(test::readFile(page.destination), all.substr(0, limit.bytes));
    }
}

// A pipe has no size to place the sources after it by: they follow it one after another.
TEST_P(LargePiecesTest, JoinReadsAPipeBetweenLargeSources) {
    joinSources();
    const std::string pipe = file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string piped = test::patternBytes(kMiB + 3, 9);
    std::thread writer([&] { test::writeFile(pipe, piped); });
    // The pipe takes s1's place in the list. The file s1 is still written but not read. The pipe's
    // 1 MiB + 3 bytes leave no known offset for the sources after it.
    page.sources[1] = pipe;
    const bool failed = JoinCommand().run(page).has_value();
    writer.join();
    EXPECT_FALSE(failed);
    EXPECT_EQ(test::readFile(page.destination),
              sourceContents[0] + piped + sourceContents[2] + sourceContents[3]);
}

// Each test runs once per Place, and the place's name becomes part of the test name.
INSTANTIATE_TEST_SUITE_P(Places, LargePiecesTest,
                         ::testing::Values(test::kTemporaryFolder, test::kMemory),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace mervaro

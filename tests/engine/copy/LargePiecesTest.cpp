#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "engine/JoinCommand.h"
#include "engine/SplitCommand.h"
#include "engine/system/ReplacingFile.h"
#include "tests/engine/Places.h"
#include "tests/engine/RecordingProgress.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

using test::Place;
using test::RecordingProgress;
using test::TempDir;
using Log = RecordingProgress::Log;

using test::kMiB;

std::string at(std::int64_t bytes, std::int64_t items) {
    return "at " + std::to_string(bytes) + "/" + std::to_string(items);
}

bool isDone(const Outcome& outcome) { return std::holds_alternative<Done>(outcome); }

// Parts and sources of a mebibyte and more, copied in chunks of the kernel's and the buffer's.
class LargePiecesTest : public ::testing::TestWithParam<Place> {
protected:
    void SetUp() override {
        const Place& place = GetParam();
        if (!place.base.empty() && !std::filesystem::is_directory(place.base))
            GTEST_SKIP() << place.base << " is not there";
        dir = place.base.empty() ? std::make_unique<TempDir>()
                                 : std::make_unique<TempDir>(place.base);
    }

    std::string file(const std::string& name) const { return dir->file(name); }
    std::string part(int number) const { return file("Section" + std::to_string(number) + ".mvr"); }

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
        splitRequest = {file("source.bin"), dir->prefix(), 1024 * 1024};
    }

    // Four sources of 2 MiB each, the third of them missing when asked, to join.
    void joinSources(bool thirdMissing = false) {
        joinRequest.destination = file("out");
        for (unsigned n = 0; n < 4; ++n) {
            const std::string name = "s" + std::to_string(n);
            sourceContents.push_back(test::patternBytes(2 * kMiB, n + 1));
            if (!(thirdMissing && n == 2)) test::writeFile(file(name), sourceContents.back());
            joinRequest.sources.push_back(file(name));
        }
    }

    // What a split of parts of 1 MiB said, having begun the given number of parts.
    Log splitLog(std::int64_t partsBegun) const {
        Log log{"started " + std::to_string(content.size()) + "/" +
                std::to_string((content.size() + kMiB - 1) / kMiB)};
        for (std::int64_t n = 0; n < partsBegun; ++n) log.push_back(at(n * kMiB, n));
        return log;
    }

    // What a join of sources of 2 MiB said, having joined the given number of them.
    static Log joinLog(const std::string& total, std::int64_t sourcesJoined) {
        Log log{"started " + total + "/4"};
        for (std::int64_t n = 1; n <= sourcesJoined; ++n) log.push_back(at(n * 2 * kMiB, n));
        return log;
    }

    Outcome runSplit() { return split(splitRequest, progress); }
    Outcome runJoin() { return join(joinRequest, progress); }

    std::unique_ptr<TempDir> dir;
    SplitRequest splitRequest;
    JoinRequest joinRequest;
    RecordingProgress progress;
    std::string content;
    std::vector<std::string> sourceContents;
};

TEST_P(LargePiecesTest, SplitAdvancesPartByPartInOrder) {
    splitSource(5 * kMiB + 7);

    EXPECT_TRUE(isDone(runSplit()));

    Log expected = splitLog(6);
    expected.push_back(at(5 * kMiB + 7, 6));
    EXPECT_EQ(progress.log, expected);
    EXPECT_EQ(partSizes(), (std::vector<std::int64_t>{kMiB, kMiB, kMiB, kMiB, kMiB, 7}));
    std::string joined;
    for (int n = 1; n <= 6; ++n) joined += test::readFile(part(n));
    EXPECT_EQ(joined, content);
}

TEST_P(LargePiecesTest, SplitStopsAtAPartThatCannotBeCreatedAfterTheOnesBefore) {
    splitSource(5 * kMiB);
    std::filesystem::create_directory(part(3));
    EXPECT_FALSE(isDone(runSplit()));
    EXPECT_EQ(progress.log, splitLog(3));
    EXPECT_EQ(partSizes(), (std::vector<std::int64_t>{kMiB, kMiB}));
    EXPECT_EQ(test::readFile(part(2)), content.substr(kMiB, kMiB));
}

// Nothing is made after a short part: what stays is a prefix of the source.
TEST_P(LargePiecesTest, SplitOfASourceThatShrinksKeepsNothingAfterTheShortPart) {
    splitSource(5 * kMiB);
    progress.onAdvanced = [&](const Position& position) {
        if (position.bytes == kMiB)
            std::filesystem::resize_file(splitRequest.source, kMiB + kMiB / 2);
    };
    EXPECT_FALSE(isDone(runSplit()));
    EXPECT_EQ(progress.log, splitLog(2));
    EXPECT_EQ(partSizes(), (std::vector<std::int64_t>{kMiB, kMiB / 2}));
    EXPECT_FALSE(std::filesystem::exists(part(3)));
}

TEST_P(LargePiecesTest, SplitThatFailsInALaterPartReportsTheOnesBefore) {
    splitSource(5 * kMiB);
    progress.onAdvanced = [&](const Position& position) {
        if (position.bytes == kMiB)
            std::filesystem::resize_file(splitRequest.source, 2 * kMiB + kMiB / 2);
    };
    EXPECT_FALSE(isDone(runSplit()));
    EXPECT_EQ(progress.log, splitLog(3));
    EXPECT_EQ(partSizes(), (std::vector<std::int64_t>{kMiB, kMiB, kMiB / 2}));
    // No part is made after the failed one.
    for (int n : {4, 5}) EXPECT_FALSE(std::filesystem::exists(part(n))) << n;
}

// A part that is no regular file takes its bytes in turn, between parts copied at explicit
// offsets.
TEST_P(LargePiecesTest, SplitWritesAPartThatIsNoFileInTurn) {
    splitSource(5 * kMiB);
    std::filesystem::create_symlink("/dev/null", part(2));
    EXPECT_TRUE(isDone(runSplit()));
    for (int n : {1, 3, 4, 5})
        EXPECT_EQ(test::readFile(part(n)),
                  content.substr(static_cast<std::size_t>((n - 1) * kMiB), kMiB))
            << n;
    EXPECT_TRUE(std::filesystem::is_symlink(part(2)));
}

TEST_P(LargePiecesTest, JoinAdvancesSourceBySourceInOrder) {
    joinSources();
    EXPECT_TRUE(isDone(runJoin()));
    EXPECT_EQ(progress.log, joinLog(std::to_string(8 * kMiB), 4));
    std::string all;
    for (const std::string& written : sourceContents) all += written;
    EXPECT_EQ(test::readFile(joinRequest.destination), all);
}

// The file being written holds the sources copied so far, in order, each time one is in; a
// failure leaves nothing under either name.
void expectSourcesInOrderAsTheyGo(RecordingProgress& progress, const JoinRequest& request,
                                  const std::vector<std::string>& contents) {
    progress.onAdvanced = [&request, &contents](const Position& position) {
        std::string expected;
        for (std::int64_t index = 0; index < position.items; ++index)
            expected += contents[static_cast<std::size_t>(index)];
        EXPECT_EQ(test::readFile(temporaryNameFor(request.destination)), expected);
    };
}

void expectNothingLeft(const JoinRequest& request) {
    EXPECT_FALSE(std::filesystem::exists(request.destination));
    EXPECT_FALSE(std::filesystem::exists(temporaryNameFor(request.destination)));
}

TEST_P(LargePiecesTest, JoinStoppedByAMissingSourceHasTheOnesBeforeInOrder) {
    joinSources(true);
    expectSourcesInOrderAsTheyGo(progress, joinRequest, sourceContents);
    EXPECT_FALSE(isDone(runJoin()));
    EXPECT_EQ(progress.log, joinLog("?", 2));
    expectNothingLeft(joinRequest);
}

struct Limit {
    std::int64_t bytes;
    std::int64_t sourcesJoined;
};

// The destination cannot grow past a limit: whichever source meets it, the sources before it
// were in order, and nothing is left.
TEST_P(LargePiecesTest, JoinThatCannotWriteEverythingFailsHavingWrittenInOrder) {
    for (const Limit& limit : {Limit{3 * kMiB, 1}, Limit{5 * kMiB, 2}}) {
        SCOPED_TRACE(limit.bytes);
        progress = RecordingProgress{};
        joinRequest = JoinRequest{};
        sourceContents.clear();
        joinSources();
        expectSourcesInOrderAsTheyGo(progress, joinRequest, sourceContents);
        {
            test::FileSizeLimit fileSizeLimit(static_cast<std::uint64_t>(limit.bytes));
            EXPECT_FALSE(isDone(runJoin()));
        }
        EXPECT_EQ(progress.log, joinLog(std::to_string(8 * kMiB), limit.sourcesJoined));
        expectNothingLeft(joinRequest);
    }
}

// A pipe has no size to place the sources after it by: they follow it one after another.
TEST_P(LargePiecesTest, JoinReadsAPipeBetweenLargeSources) {
    joinSources();
    const std::string pipe = file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string piped = test::patternBytes(kMiB + 3, 9);
    std::thread writer([&] { test::writeFile(pipe, piped); });
    joinRequest.sources[1] = pipe;
    const bool done = isDone(runJoin());
    writer.join();
    EXPECT_TRUE(done);
    EXPECT_EQ(test::readFile(joinRequest.destination),
              sourceContents[0] + piped + sourceContents[2] + sourceContents[3]);
}

INSTANTIATE_TEST_SUITE_P(Places, LargePiecesTest,
                         ::testing::Values(test::kTemporaryFolder, test::kMemory),
                         [](const auto& tested) { return tested.param.name; });

}  // namespace
}  // namespace mervaro

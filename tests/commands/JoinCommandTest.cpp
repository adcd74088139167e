/*
 * Checks JoinCommand by running it on a RecordingPage whose destination and source list each test
 * fills, then comparing the destination's bytes and the page's log of window operations. run hands
 * back an optional Failure. It is empty after a success or after an error box about the input. It
 * is set when the join stopped without a box, and then the page must be back at rest. Sources are
 * written into the fixture's TempDir through source(), which returns the path so that lists can be
 * built inline.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "RecordingPage.h"
#include "tests/support/TestFiles.h"
#include "commands/JoinCommand.h"

namespace mervaro {
namespace {

using test::RecordingPage;
using test::TempDir;
using Log = std::vector<std::string>;

// The whole log expected when the destination is empty or fewer than two sources are listed; the
// prefix comes from RecordingPage::showError.
constexpr char kNothingToJoin[] =
    "error: Не выбраны файлы для объединения или не указан конечный файл!";

class JoinCommandTest : public ::testing::Test {
protected:
    // Writes the file first and returns its path, so a source list can create and name its files
    // in one expression.
    std::string source(const std::string& name, const std::string& content) {
        test::writeFile(dir.file(name), content);
        return dir.file(name);
    }

    // The success box names the destination as typed; RecordingPage adds the bar state when it
    // records the box, so tests append that part themselves.
    std::string successNotice() const {
        return "notice: Соединение файла произошло успешно. В результате образован файл: " +
               page.destination;
    }

    TempDir dir;
    RecordingPage page;
    JoinCommand command;
};

// Sources of 3, 5 and 0 bytes, then the first again, give "abc" + "defgh" + "" + "abc". Start is
// disabled first. The bar is sized to the 4 sources and reset, then moved to each index before its
// source. The notice comes while the bar still stands at 3/4 with start disabled, and only then is
// the bar reset and start enabled.
TEST_F(JoinCommandTest, ConcatenatesInListOrderAndShowsTheNoticeBeforeComingToRest) {
    page.destination = dir.file("out");
    page.sources = {source("a", "abc"), source("b", "defgh"), source("empty", ""), dir.file("a")};

    EXPECT_FALSE(command.run(page));

    EXPECT_EQ(test::readFile(page.destination), "abcdefghabc")
        << "an empty source adds nothing; the same path listed twice is copied twice";
    EXPECT_EQ(page.log, (Log{"disable", "maximum 4", "position 0", "position 0", "position 1",
                             "position 2", "position 3", successNotice() + " [bar 3/4, disabled]",
                             "position 0", "enable"}));
    EXPECT_EQ(page.sources.size(), 4u) << "the list stays for another press";
}

TEST_F(JoinCommandTest, OverwritesAnExistingDestination) {
    page.destination = source("out", "a much longer earlier content");
    page.sources = {source("a", "1"), source("b", "2")};
    EXPECT_FALSE(command.run(page));
    EXPECT_EQ(test::readFile(page.destination), "12");
}

TEST_F(JoinCommandTest, JoinsLargeSourcesExactly) {
    const std::string first = test::patternBytes(5 * 1024 * 1024 + 3, 1);
    const std::string second = test::patternBytes(2 * 1024 * 1024 + 1, 2);
    page.destination = dir.file("out");
    page.sources = {source("a", first), source("b", second)};
    EXPECT_FALSE(command.run(page));
    EXPECT_EQ(test::readFile(page.destination), first + second);
}

// Three inputs that must each give the error box alone: no destination with two sources, one
// source, and no sources. Each uses its own page so the logs stay apart, and none may create the
// destination.
TEST_F(JoinCommandTest, MissingDestinationOrTooFewSourcesShowTheErrorBox) {
    const std::string a = source("a", "a");
    for (auto [destination, sources] :
         {std::pair{std::string{}, std::vector{a, a}}, std::pair{dir.file("out"), std::vector{a}},
          std::pair{dir.file("out"), std::vector<std::string>{}}}) {
        RecordingPage asked;
        asked.destination = destination;
        asked.sources = sources;
        EXPECT_FALSE(command.run(asked));
        EXPECT_EQ(asked.log, Log{kNothingToJoin});
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("out")));
}

// The join is expected to succeed when a source cannot be written; where the file system cannot
// make it so, the test is skipped.
TEST_F(JoinCommandTest, ReadsSourcesThatCannotBeWritten) {
    page.destination = dir.file("out");
    page.sources = {source("a", "abc"), source("b", "def")};
    test::UnwritableFile guard(page.sources[1]);
    if (!guard.unwritable()) GTEST_SKIP() << "this file system cannot make a file unwritable";
    EXPECT_FALSE(command.run(page));
    EXPECT_EQ(test::readFile(page.destination), "abcdef");
}

// The third source does not exist: the failure comes back without a box, the first two sources
// stay copied, and the fourth is never appended.
TEST_F(JoinCommandTest, AMissingSourceEndsSilentlyKeepingWhatWasWritten) {
    page.destination = dir.file("out");
    page.sources = {source("a", "abc"), source("b", "def"), dir.file("missing"), source("c", "x")};
    EXPECT_TRUE(command.run(page));
    EXPECT_TRUE(page.atRestWithoutBox());
    EXPECT_EQ(test::readFile(page.destination), "abcdef");
}

// Both the destination's folder and the first source are missing; a failure naming the create
// operation shows the destination is opened before any source.
TEST_F(JoinCommandTest, ADestinationInAMissingFolderFailsBeforeAnySourceIsRead) {
    page.destination = dir.file("no-folder/out");
    page.sources = {dir.file("missing-too"), source("b", "def")};
    const std::optional<Failure> failure = command.run(page);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->operation(), "create") << "the destination, not the missing source";
    EXPECT_TRUE(page.atRestWithoutBox());
}

// Two 3000-byte sources meet a 4000-byte file size limit, so the destination stops at the first
// source plus 1000 bytes of the second. This short write must come back as a failure, not as the
// success notice. The limit is lifted at the end of the block, before the checks.
TEST_F(JoinCommandTest, AWriteThatStoresLessFailsInsteadOfReportingSuccess) {
    if (!test::FileSizeLimit::supported()) GTEST_SKIP() << "no file size limit on this system";
    page.destination = dir.file("out");
    page.sources = {source("a", test::patternBytes(3000)), source("b", test::patternBytes(3000))};
    {
        test::FileSizeLimit limit(4000);
        EXPECT_TRUE(command.run(page));
    }
    EXPECT_TRUE(page.atRestWithoutBox());
    EXPECT_EQ(std::filesystem::file_size(page.destination), 4000u);
}

// A link that names no file yet: creating the destination makes it name the destination,
// which would then be read while it grows, until the disk is full. It is found out before
// anything of it is read: as it is opened, after the sources before it were copied, or, when
// the destination is itself such a link, as soon as that has made the file.
TEST_F(JoinCommandTest, ADanglingLinkThatComesToNameTheDestinationFailsBeforeReadingIt) {
    if (!test::symlinksAvailable()) GTEST_SKIP() << "no symbolic links";
    // Both links are relative and resolve inside the folder: link names the first case's
    // destination, and dlink names out2, which the second case lists as a source.
    std::filesystem::create_symlink("out", dir.file("link"));
    std::filesystem::create_symlink("out2", dir.file("dlink"));
    struct Case {
        std::string destination;
        std::vector<std::string> sources;
        std::string written;
    };
    // The first case copies a, then meets the link that now names the destination, so AAAA is
    // kept. In the second case, creating dlink creates out2, which is caught before a is read, so
    // the destination stays empty.
    for (const Case& c : {Case{dir.file("out"), {source("a", "AAAA"), dir.file("link")}, "AAAA"},
                          Case{dir.file("dlink"), {dir.file("a"), dir.file("out2")}, ""}}) {
        RecordingPage asked;
        asked.destination = c.destination;
        asked.sources = c.sources;
        // Bounds the destination at 1 MiB should the check not happen, so the test fails instead
        // of filling the disk.
        const test::FileSizeLimit runaway(1 << 20);
        const std::optional<Failure> failure = command.run(asked);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->reason(), "it is one of the files being joined");
        EXPECT_TRUE(asked.atRestWithoutBox());
        EXPECT_EQ(test::readFile(c.destination), c.written) << c.destination;
    }
    EXPECT_EQ(test::readFile(dir.file("a")), "AAAA");
}

TEST_F(JoinCommandTest, ReadsAPipeToItsEnd) {
    const std::string pipe = dir.file("pipe");
    if (!test::makeFifo(pipe)) GTEST_SKIP() << "no FIFOs on this system";
    // Opening a FIFO for writing blocks until a reader opens it, so the writer runs on its own
    // thread and is joined only after run has read the pipe.
    std::thread writer([&] { test::writeFile(pipe, "from a pipe"); });
    page.destination = dir.file("out");
    page.sources = {pipe, source("b", "!")};
    const std::optional<Failure> failure = command.run(page);
    writer.join();
    EXPECT_FALSE(failure);
    EXPECT_EQ(test::readFile(page.destination), "from a pipe!");
}

// One spelling of a destination that reaches a listed source; name becomes the test name and is
// what PrintTo shows.
struct SelfJoinCase {
    std::string name;
    std::function<std::string(const TempDir&)> destination;  // spelled against source "a"

    friend void PrintTo(const SelfJoinCase& c, std::ostream* out) { *out << c.name; }
};

class JoinIntoASourceTest : public JoinCommandTest,
                            public ::testing::WithParamInterface<SelfJoinCase> {};

TEST_P(JoinIntoASourceTest, FailsBeforeTheDestinationIsCreated) {
    page.sources = {source("a", "abc"), source("b", "def"), dir.file("not-yet")};
    // The sources are written first because the HardLink spelling links to the existing file a.
    page.destination = GetParam().destination(dir);
    // True for each spelling of a, false for not-yet, which is listed but absent; after the
    // refused run the destination must exist exactly as before.
    const bool existed = std::filesystem::exists(page.destination);

    EXPECT_TRUE(command.run(page));

    EXPECT_TRUE(page.atRestWithoutBox());
    EXPECT_EQ(test::readFile(dir.file("a")), "abc");
    EXPECT_EQ(std::filesystem::exists(page.destination), existed) << "nothing created";
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, JoinIntoASourceTest,
    ::testing::Values(SelfJoinCase{"SamePath", [](const TempDir& d) { return d.file("a"); }},
                      SelfJoinCase{"OtherSpelling",
                                   [](const TempDir& d) {
                                       std::filesystem::create_directory(d.file("sub"));
                                       // sub must exist for ./sub/../a to resolve to a through the
                                       // folder prefix.
                                       return d.prefix() + "./sub/../a";
                                   }},
                      SelfJoinCase{"HardLink",
                                   [](const TempDir& d) {
                                       // A second name for the same file, so the path text alone
                                       // does not match a.
                                       std::filesystem::create_hard_link(d.file("a"),
                                                                         d.file("link"));
                                       return d.file("link");
                                   }},
                      // Created first, it would then be read while being written.
                      SelfJoinCase{"ListedButNotYetThere",
                                   [](const TempDir& d) { return d.file("not-yet"); }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace mervaro

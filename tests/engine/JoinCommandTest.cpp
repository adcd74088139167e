/*
 * Drives join through its public call: each test writes sources into its own TempDir, fills the
 * fixture's JoinRequest and runs it against a RecordingProgress, whose log reads "started
 * TOTAL/COUNT" once and then "at BYTES/ITEMS" after each source, with "?" for a total that cannot
 * be known beforehand. The cases cover copy order, overwriting, requests missing input, failures
 * that must leave neither the destination nor its temporary, destinations and sources that are
 * links or pipes, and destinations that name a source under another spelling.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Failure.h"
#include "engine/JoinCommand.h"
#include "engine/system/ReplacingFile.h"
#include "tests/engine/RecordingProgress.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

using test::expectDone;
using test::failureOf;
using test::RecordingProgress;
using test::TempDir;
using Log = RecordingProgress::Log;

class JoinCommandTest : public ::testing::Test {
protected:
    // Writes the content and returns the same path, so a test can list new sources inline.
    std::string source(const std::string& name, const std::string& content) {
        test::writeFile(dir.file(name), content);
        return dir.file(name);
    }

    // Uses the fixture's request and progress, so a test fills request before calling this.
    Outcome run() { return join(request, progress); }

    TempDir dir;
    JoinRequest request;
    RecordingProgress progress;
};

TEST_F(JoinCommandTest, ConcatenatesInListOrderAdvancingAfterEachSource) {
    request.destination = dir.file("out");
    request.sources = {source("a", "abc"), source("b", "defgh"), source("empty", ""),
                       dir.file("a")};

    // Four items and 3 + 5 + 0 + 3 = 11 bytes.
    expectDone(run(), 4, 11);

    EXPECT_EQ(test::readFile(request.destination), "abcdefghabc")
        << "an empty source adds nothing; the same path listed twice is copied twice";
    // Positions are running totals: the empty source still counts as an item ("at 8/3") though the
    // bytes stay at 8.
    EXPECT_EQ(progress.log, (Log{"started 11/4", "at 3/1", "at 8/2", "at 8/3", "at 11/4"}));
}

TEST_F(JoinCommandTest, OverwritesAnExistingDestination) {
    // The destination exists with longer content; "12" afterwards shows none of the earlier bytes
    // survive past the new end.
    request.destination = source("out", "a much longer earlier content");
    request.sources = {source("a", "1"), source("b", "2")};
    expectDone(run(), 2, 2);
    EXPECT_EQ(test::readFile(request.destination), "12");
}

TEST_F(JoinCommandTest, JoinsLargeSourcesExactly) {
    // Sizes of 5 MiB + 3 and 2 MiB + 1 bytes, neither a whole number of mebibytes.
    const std::string first = test::patternBytes(5 * 1024 * 1024 + 3, 1);
    const std::string second = test::patternBytes(2 * 1024 * 1024 + 1, 2);
    request.destination = dir.file("out");
    request.sources = {source("a", first), source("b", second)};
    expectDone(run(), 2, static_cast<std::int64_t>(first.size() + second.size()));
    EXPECT_EQ(test::readFile(request.destination), first + second);
}

TEST_F(JoinCommandTest, AMissingDestinationOrTooFewSourcesAreMissingInput) {
    const std::string a = source("a", "a");
    struct Case {
        std::string destination;
        std::vector<std::string> sources;
        InputMissing::Input input;
    };
    // An empty destination is reported as the destination even when there are also no sources, so
    // the destination is checked first; one source is as missing as none.
    for (const Case& c : {Case{"", {a, a}, InputMissing::Input::destination},
                          Case{"", {}, InputMissing::Input::destination},
                          Case{dir.file("out"), {a}, InputMissing::Input::sources},
                          Case{dir.file("out"), {}, InputMissing::Input::sources}}) {
        RecordingProgress quiet;
        const Outcome outcome = join({c.destination, c.sources}, quiet);
        const auto* missing = std::get_if<InputMissing>(&outcome);
        ASSERT_TRUE(missing) << test::describe(outcome);
        EXPECT_EQ(missing->input, c.input);
        // Refused input reports no progress at all, not even "started".
        EXPECT_TRUE(quiet.log.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("out")));
}

TEST_F(JoinCommandTest, ReadsSourcesThatCannotBeWritten) {
    request.destination = dir.file("out");
    request.sources = {source("a", "abc"), source("b", "def")};
    // Only the second source is made unwritable; the join still succeeds because sources are only
    // read.
    test::UnwritableFile guard(request.sources[1]);
    if (!guard.unwritable()) GTEST_SKIP() << "this file system cannot make a file unwritable";
    expectDone(run(), 2, 6);
    EXPECT_EQ(test::readFile(request.destination), "abcdef");
}

TEST_F(JoinCommandTest, AMissingSourceFailsMakingNoFile) {
    request.destination = dir.file("out");
    // The missing source is third, so two sources are copied before the failure on open.
    request.sources = {source("a", "abc"), source("b", "def"), dir.file("missing"),
                       source("c", "x")};
    const Failure failure = failureOf(run());
    EXPECT_EQ(failure.operation, Operation::open);
    EXPECT_EQ(failure.path, dir.file("missing"));
    EXPECT_EQ(failure.reason, Reason::system);
    EXPECT_EQ(systemReason(failure.systemCode), test::missingFileReason());
    EXPECT_EQ(progress.log, (Log{"started ?/4", "at 3/1", "at 6/2"}))
        << "a source that is no file leaves the bytes to come unknown";
    EXPECT_FALSE(std::filesystem::exists(request.destination));
    // Neither the destination nor the temporary it was being built under remains.
    EXPECT_FALSE(std::filesystem::exists(temporaryNameFor(request.destination)));
}

TEST_F(JoinCommandTest, ADestinationInAMissingFolderFailsBeforeAnySourceIsRead) {
    request.destination = dir.file("no-folder/out");
    // The missing source comes first, yet the failure is the create of the temporary, so it is
    // made before any source is opened.
    request.sources = {dir.file("missing-too"), source("b", "def")};
    const Failure failure = failureOf(run());
    EXPECT_EQ(failure.operation, Operation::create) << "the destination, not the missing source";
    EXPECT_EQ(failure.path, temporaryNameFor(request.destination)) << "the file being made";
    EXPECT_EQ(failure.reason, Reason::system);
}

TEST_F(JoinCommandTest, AWriteThatStoresLessFailsInsteadOfReportingSuccess) {
    if (!test::FileSizeLimit::supported()) GTEST_SKIP() << "no file size limit on this system";
    request.destination = dir.file("out");
    request.sources = {source("a", test::patternBytes(3000)),
                       source("b", test::patternBytes(3000))};
    Outcome outcome;
    {
        // The limit is scoped so it is lifted again before the checks below run; the two sources
        // total 6000 bytes against a 4000-byte cap.
        test::FileSizeLimit limit(4000);
        outcome = run();
    }
    const Failure failure = failureOf(outcome);
    EXPECT_EQ(failure.operation, Operation::write);
    EXPECT_EQ(failure.path, temporaryNameFor(request.destination)) << "the file being written";
    EXPECT_EQ(systemReason(failure.systemCode), "File too large");
    EXPECT_FALSE(std::filesystem::exists(request.destination));
    EXPECT_FALSE(std::filesystem::exists(failure.path));
}

// A source that is a link naming no file yet: creating the file being written makes it name that
// file, which would then be read while it grows, until the disk is full. It is found out as it
// is opened, after the sources before it were copied, before anything of it is read. A
// destination that is such a link is refused before it makes any file.
TEST_F(JoinCommandTest, ADanglingLinkThatComesToNameTheDestinationFailsBeforeReadingIt) {
    if (!test::symlinksAvailable()) GTEST_SKIP() << "no symbolic links";
    // "link" names the temporary that joining into "out" would create; "dlink" names "out2", which
    // the second case also lists as a source.
    std::filesystem::create_symlink(".out.mervaro-join", dir.file("link"));
    std::filesystem::create_symlink("out2", dir.file("dlink"));
    struct Case {
        std::string destination;
        std::vector<std::string> sources;
        Reason reason;
    };
    for (const Case& c :
         {Case{dir.file("out"), {source("a", "AAAA"), dir.file("link")}, Reason::isASource},
          Case{dir.file("dlink"), {dir.file("a"), dir.file("out2")}, Reason::danglingLink}}) {
        RecordingProgress quiet;
        // Caps any runaway growth at 1 MiB in case the check does not stop the read.
        const test::FileSizeLimit runaway(1 << 20);
        const Failure failure = failureOf(join({c.destination, c.sources}, quiet));
        EXPECT_EQ(failure.operation, Operation::create);
        EXPECT_EQ(failure.path, c.destination);
        EXPECT_EQ(failure.reason, c.reason);
        EXPECT_FALSE(std::filesystem::exists(c.destination));
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file(".out.mervaro-join")));
    // The first source stays intact even though the failing run had copied it.
    EXPECT_EQ(test::readFile(dir.file("a")), "AAAA");
    EXPECT_FALSE(std::filesystem::exists(dir.file("out2"))) << "made through the link";
}

// A destination that is a link is written through to the file it leads to, as cp does; one that
// leads nowhere is refused, as the file it would make could be anywhere: a received folder's
// "harmless.bin" may lead to "../out/PWNED.bin".
TEST_F(JoinCommandTest, ADestinationLinkIsWrittenThroughOnlyToAFileThatIsThere) {
    std::filesystem::create_directory(test::fsPath(dir.file("received")));
    std::filesystem::create_directory(test::fsPath(dir.file("out")));
    // Without link support the test is skipped; the second link below must then succeed.
    if (!test::makeLink("../out/PWNED.bin", dir.file("received/harmless.bin")))
        GTEST_SKIP() << "no symbolic links here";
    test::writeFile(dir.file("out/kept.bin"), "an earlier, longer content");
    ASSERT_TRUE(test::makeLink("../out/kept.bin", dir.file("received/kept.bin")));
    request.sources = {source("a", "abc"), source("b", "def")};

    request.destination = dir.file("received/harmless.bin");
    const Failure failure = failureOf(run());
    EXPECT_EQ(failure.operation, Operation::create);
    EXPECT_EQ(failure.path, request.destination);
    EXPECT_EQ(failure.reason, Reason::danglingLink);
    // The dangling destination is refused before anything is made where it leads.
    EXPECT_FALSE(std::filesystem::exists(test::fsPath(dir.file("out/PWNED.bin"))));

    request.destination = dir.file("received/kept.bin");
    // Through a link to an existing file, the target's earlier, longer content is replaced
    // entirely and the link itself stays a link.
    expectDone(run(), 2, 6);
    EXPECT_EQ(test::readFile(dir.file("out/kept.bin")), "abcdef");
    EXPECT_TRUE(std::filesystem::is_symlink(test::fsPath(request.destination)));
}

TEST_F(JoinCommandTest, ReadsAPipeToItsEnd) {
    const std::string pipe = dir.file("pipe");
    if (!test::makeFifo(pipe)) GTEST_SKIP() << "no FIFOs on this system";
    // The writer blocks on opening the pipe until join opens it for reading; it is joined only
    // after run() returns.
    std::thread writer([&] { test::writeFile(pipe, "from a pipe"); });
    request.destination = dir.file("out");
    request.sources = {pipe, source("b", "!")};
    const Outcome outcome = run();
    writer.join();
    expectDone(outcome, 2, 12);
    // A pipe's size is unknown, so the total is "?"; its 11 bytes are followed by 1 more.
    EXPECT_EQ(progress.log, (Log{"started ?/2", "at 11/1", "at 12/2"}));
    EXPECT_EQ(test::readFile(request.destination), "from a pipe!");
}

// Each case's name becomes the test's name suffix, through PrintTo and the name generator below.
struct SelfJoinCase {
    std::string name;
    // Run inside the test body against that test's own TempDir, so any files it makes belong to
    // that test.
    std::function<std::string(const TempDir&)> destination;  // spelled against source "a"

    friend void PrintTo(const SelfJoinCase& c, std::ostream* out) { *out << c.name; }
};

class JoinIntoASourceTest : public JoinCommandTest,
                            public ::testing::WithParamInterface<SelfJoinCase> {};

TEST_P(JoinIntoASourceTest, FailsBeforeTheDestinationIsCreated) {
    // "not-yet" is listed as a source but never created.
    request.sources = {source("a", "abc"), source("b", "def"), dir.file("not-yet")};
    request.destination = GetParam().destination(dir);
    // Recorded before the run because the ListedButNotYetThere destination does not exist yet.
    const bool existed = std::filesystem::exists(request.destination);

    const Failure failure = failureOf(run());

    EXPECT_EQ(failure.operation, Operation::create);
    EXPECT_EQ(failure.path, request.destination);
    EXPECT_EQ(failure.reason, Reason::isASource);
    EXPECT_EQ(test::readFile(dir.file("a")), "abc");
    // The destination is neither created nor removed.
    EXPECT_EQ(std::filesystem::exists(request.destination), existed) << "nothing created";
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, JoinIntoASourceTest,
    ::testing::Values(SelfJoinCase{"SamePath", [](const TempDir& d) { return d.file("a"); }},
                      SelfJoinCase{"OtherSpelling",
                                   [](const TempDir& d) {
                                       // "sub" must exist for "./sub/../a" to resolve back to "a".
                                       std::filesystem::create_directory(d.file("sub"));
                                       return d.prefix() + "./sub/../a";
                                   }},
                      SelfJoinCase{"HardLink",
                                   [](const TempDir& d) {
                                       // A second name for the same file, so no spelling of the
                                       // path matches the source's.
                                       std::filesystem::create_hard_link(d.file("a"),
                                                                         d.file("link"));
                                       return d.file("link");
                                   }},
                      // Created first, it would then be read while being written.
                      SelfJoinCase{"ListedButNotYetThere",
                                   [](const TempDir& d) { return d.file("not-yet"); }}),
    [](const auto& tested) { return tested.param.name; });

}  // namespace
}  // namespace mervaro

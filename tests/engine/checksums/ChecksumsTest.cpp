/*
 * Tests splitting with checksums and the checks built on them. A split asked for checksums writes
 * a file beside its parts with each part's SHA-256 and, on a last line starting with "# ", the
 * source's. findPartSet gives a set's parts and expected digests, join checks parts against those
 * digests, and checkSet lists each problem it finds in a set. Each test starts from the fixture's
 * fresh split, harms parts or the checksum file, then compares the results with digests computed
 * here by sha256Of.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/JoinCommand.h"
#include "engine/StopRequest.h"
#include "engine/checksums/SetChecksums.h"
#include "engine/sets/PartName.h"
#include "engine/sets/PartSet.h"
#include "engine/sets/SetCheck.h"
#include "engine/system/ReplacingFile.h"
#include "tests/engine/ResultValues.h"
#include "tests/engine/RecordingProgress.h"
#include "tests/engine/SetMaking.h"
#include "tests/support/Sha256Text.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

using test::sha256Of;
using Kind = SetProblem::Kind;

// Sets of five parts of 3 MiB + 1 KiB, the last shorter: large enough that the hashing beside
// the copy works in more than one stretch.
class ChecksumsTest : public ::testing::Test {
protected:
    // 3 MiB + 1 KiB is 3146752 bytes per part; a part this size spans more than one stretch of the
    // hashing that runs beside the copy.
    static constexpr std::int64_t kPart = (std::int64_t{3} << 20) + 1024;

    void SetUp() override {
        // 4 * kPart + 5000 bytes split at kPart gives four whole parts and a fifth of 5000 bytes.
        bytes = test::patternBytes(4 * kPart + 5000, 3);
        test::writeFile(sourcePath, bytes);
        std::filesystem::create_directory(test::fsPath(prefix));
        // The trailing true asks for checksums; without it no checksum file is left (see the test
        // at 78), and every test here relies on that file.
        test::splitInto(sourcePath, prefix, kPart, true);
    }

    // The set's expected digests are copied into the request, so the join checks each part against
    // them rather than only concatenating.
    Outcome joinSet() {
        const PartSet set = test::valueOf(findPartSet(prefix));
        JoinRequest request{destination, set.parts};
        request.expected = set.expected;
        test::RecordingProgress progress;
        return join(request, progress);
    }

    std::string part(std::int64_t number) const { return partName(prefix, number); }

    test::TempDir dir;
    std::string sourcePath = dir.file("the source.bin");
    std::string prefix = dir.prefix() + "parts/";
    std::string destination = dir.file("joined.bin");
    std::string bytes;
};

// The file lists parts 1 to 5 in order, each as digest, two spaces, name; the source's line comes
// last and starts with "# ".
TEST_F(ChecksumsTest, TheSplitWritesEachPartsChecksumThenTheSources) {
    std::string expected;
    for (std::int64_t number = 1; number <= 5; ++number)
        expected += sha256Of(test::readFile(part(number))) + "  Section" + std::to_string(number) +
                    ".mvr\n";
    expected += "# " + sha256Of(bytes) + "  the source.bin\n";
    EXPECT_EQ(test::readFile(checksumFileName(prefix)), expected);
}

TEST_F(ChecksumsTest, Sha256sumAcceptsWhatTheSplitWrote) {
    // When the system has no sha256sum, the test is skipped rather than failed.
    if (std::system("sha256sum --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no sha256sum";
    // sha256sum runs from inside the parts folder because the file names the parts without a
    // folder; it exits with 0 only when every listed file matches.
    const std::string check = "cd '" + dir.prefix() +
                              "parts' && sha256sum --quiet -c Section.sha256 >/dev/null 2>&1";
    EXPECT_EQ(std::system(check.c_str()), 0);
    // Part 2 is changed after the first check, so the same file must now be rejected both by
    // sha256sum and by checkSet.
    test::writeAt(part(2), 100, "!");
    EXPECT_NE(std::system(check.c_str()), 0) << "a part damaged by hand is found by both";
    EXPECT_FALSE(test::valueOf(checkSet(prefix)).empty());
}

// Splitting other bytes into the same prefix without checksums must remove the checksum file, or
// the join would hold the new parts to the old digests.
TEST_F(ChecksumsTest, ASplitWithoutChecksumsTakesAwayTheEarlierSplitsFile) {
    const std::string other = dir.file("other.bin");
    const std::string otherBytes = test::patternBytes(static_cast<std::int64_t>(bytes.size()), 9);
    test::writeFile(other, otherBytes);
    test::splitInto(other, prefix, kPart);
    EXPECT_FALSE(std::filesystem::exists(test::fsPath(checksumFileName(prefix))));
    const Outcome outcome = joinSet();
    ASSERT_TRUE(std::holds_alternative<Done>(outcome))
        << "the new parts are not held to the old checksums: " << test::describe(outcome);
    EXPECT_EQ(test::readFile(destination), otherBytes);
}

// With the checksum file itself as the source, a split into 64-byte parts must not overwrite it
// before reading it: it keeps its text and part 1 holds its first 64 bytes.
TEST_F(ChecksumsTest, AChecksumFileThatIsTheSourceIsSplitAndKept) {
    const std::string sums = checksumFileName(prefix);
    const std::string before = test::readFile(sums);
    test::splitInto(sums, prefix, 64);
    EXPECT_EQ(test::readFile(sums), before);
    EXPECT_EQ(test::readFile(part(1)), before.substr(0, 64));
}

TEST_F(ChecksumsTest, AWholeSetJoinsAndChecksClean) {
    const Outcome outcome = joinSet();
    ASSERT_TRUE(std::holds_alternative<Done>(outcome)) << test::describe(outcome);
    EXPECT_EQ(test::readFile(destination), bytes);
    EXPECT_TRUE(test::valueOf(checkSet(prefix)).empty());
}

// Part 3 starts at source offset 2 * kPart, so its byte at kPart / 2 is the source byte at 2 *
// kPart + kPart / 2; XOR with 1 makes sure it changes.
TEST_F(ChecksumsTest, ADamagedPartFailsTheJoinNamingItAndBothChecksums) {
    const std::string good = sha256Of(test::readFile(part(3)));
    test::writeAt(part(3), kPart / 2,
                  std::string(1, static_cast<char>(bytes[2 * kPart + kPart / 2] ^ 1)));
    const Outcome outcome = joinSet();
    const auto* failure = std::get_if<Failure>(&outcome);
    ASSERT_TRUE(failure) << test::describe(outcome);
    EXPECT_EQ(failure->reason, Reason::partDamaged);
    EXPECT_EQ(failure->item, 3);
    EXPECT_EQ(failure->path, part(3));
    EXPECT_EQ(failure->expected, good);
    EXPECT_EQ(failure->found, sha256Of(test::readFile(part(3))));
    // Neither the destination nor its temporary name may remain once part 3 fails, though parts 1
    // and 2 were already copied.
    EXPECT_FALSE(std::filesystem::exists(test::fsPath(destination)))
        << "no file under the destination's name holds the parts before the damaged one";
    EXPECT_FALSE(std::filesystem::exists(test::fsPath(temporaryNameFor(destination))));
}

TEST_F(ChecksumsTest, ASplitWithChecksumsStoppedKeepsItsPartsAndAJoinFailingMakesNoFile) {
    test::RecordingProgress progress;
    // The stop is asked for once two parts are done, so part 2 is whole when the split ends.
    progress.onAdvanced = [](const Position& position) {
        if (position.items == 2) requestStop();
    };
    SplitRequest request{sourcePath, dir.prefix() + "stopped", kPart};
    request.checksums = true;
    const Outcome stopped = split(request, progress);
    // The stop request is cleared right after the split, so the join below is not stopped by it
    // too.
    clearStopRequest();
    ASSERT_TRUE(std::holds_alternative<Failure>(stopped)) << test::describe(stopped);
    EXPECT_EQ(std::get<Failure>(stopped).reason, Reason::interrupted);
    // Part 2 of the stopped split holds source bytes kPart to 2 * kPart.
    EXPECT_EQ(test::readFile(dir.prefix() + "stoppedSection2.mvr"), bytes.substr(kPart, kPart));
    EXPECT_FALSE(std::filesystem::exists(test::fsPath(checksumFileName(dir.prefix() + "stopped"))))
        << "a split that did not finish writes no checksums for parts it did not write";

    // Part 4 is removed after the set is found, so the set still lists it and the join must fail
    // on opening it.
    const PartSet set = test::valueOf(findPartSet(prefix));
    std::filesystem::remove(test::fsPath(part(4)));
    JoinRequest joinRequest{destination, set.parts};
    joinRequest.expected = set.expected;
    test::RecordingProgress joinProgress;
    const Outcome failed = join(joinRequest, joinProgress);
    ASSERT_TRUE(std::holds_alternative<Failure>(failed)) << test::describe(failed);
    EXPECT_EQ(std::get<Failure>(failed).path, part(4));
    EXPECT_FALSE(std::filesystem::exists(test::fsPath(destination)));
}

// Damage to part 2, a cut to part 3, removal of part 4 and a stray part 6 give four problems,
// listed in part order.
TEST_F(ChecksumsTest, CheckNamesEachProblemOfASet) {
    test::writeAt(part(2), 7, "?");
    std::filesystem::resize_file(test::fsPath(part(3)), kPart - 10);
    std::filesystem::remove(test::fsPath(part(4)));
    test::writeFile(part(6), "left by another split");
    const std::vector<SetProblem> problems = test::valueOf(checkSet(prefix));
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems[0].kind, Kind::damaged);
    EXPECT_EQ(problems[0].number, 2);
    EXPECT_EQ(problems[0].found, sha256Of(test::readFile(part(2))));
    EXPECT_EQ(problems[1].kind, Kind::wrongSize);
    EXPECT_EQ(problems[1].number, 3);
    // Part 3's expected size is a whole part, and its found size is the cut one, kPart - 10.
    EXPECT_EQ(problems[1].expectedSize, kPart);
    EXPECT_EQ(problems[1].foundSize, kPart - 10);
    EXPECT_EQ(problems[2].kind, Kind::missing);
    EXPECT_EQ(problems[2].path, part(4));
    EXPECT_EQ(problems[3].kind, Kind::leftover);
    EXPECT_EQ(problems[3].path, part(6));
}

// A part that has its checksum is whole, whatever the others hold: only the parts that do not
// have theirs are named, by their size where it differs from a whole part's. No part's size
// is taken for the set's: a part grown by ">>" onto it names that part alone.
TEST_F(ChecksumsTest, CheckNamesOnlyThePartsThatDoNotHaveTheirChecksums) {
    // One problem checkSet should name; foundSize is compared only for wrongSize.
    struct Named {
        Kind kind;
        std::int64_t number;
        std::int64_t foundSize;
    };
    struct Case {
        std::string what;
        std::function<void()> harm;
        std::vector<Named> named;
    };
    // The size of part 5, the last and short part: 4 * kPart + 5000 less four whole parts.
    const std::int64_t last = 5000;
    // Appends `by` bytes of 'x' at the part's current end, as ">>" would.
    const auto grow = [this](std::int64_t number, std::int64_t by) {
        test::writeAt(
            part(number),
            static_cast<std::int64_t>(std::filesystem::file_size(test::fsPath(part(number)))),
            std::string(static_cast<std::size_t>(by), 'x'));
    };
    const auto cut = [this](std::int64_t number, std::int64_t to) {
        std::filesystem::resize_file(test::fsPath(part(number)), static_cast<std::uintmax_t>(to));
    };
    const std::string whole = test::readFile(sourcePath);
    // Writes the bitwise complement of the source byte at offset 9 of the part, so that byte
    // always differs. For part 2 this is source offset kPart + 9.
    const auto flip = [&](std::int64_t number) {
        test::writeAt(
            part(number), 9,
            std::string(
                1, static_cast<char>(~whole[static_cast<std::size_t>((number - 1) * kPart + 9)])));
    };
    // Growing part 3 by 2 * kPart gives 3 * kPart. Growing the last by kPart gives kPart + 5000,
    // past a whole part, so wrongSize. Growing it by 10 gives 5010, still under kPart, so only its
    // digest can tell, and it is named damaged.
    const Case cases[] = {
        {"part 3 grown to three times its size",
         [&] { grow(3, 2 * kPart); },
         {{Kind::wrongSize, 3, 3 * kPart}}},
        {"part 1 grown", [&] { grow(1, 10); }, {{Kind::wrongSize, 1, kPart + 10}}},
        {"part 1 cut short", [&] { cut(1, 100); }, {{Kind::wrongSize, 1, 100}}},
        {"the last grown past a whole part",
         [&] { grow(5, kPart); },
         {{Kind::wrongSize, 5, kPart + last}}},
        {"the last grown, still short", [&] { grow(5, 10); }, {{Kind::damaged, 5, 0}}},
        {"every part damaged, part 2 grown too",
         [&] {
             // All five parts are flipped, yet part 2, grown too, is named by its size, not as
             // damaged.
             for (std::int64_t number = 1; number <= 5; ++number) flip(number);
             grow(2, 1);
         },
         {{Kind::damaged, 1, 0},
          {Kind::wrongSize, 2, kPart + 1},
          {Kind::damaged, 3, 0},
          {Kind::damaged, 4, 0},
          {Kind::damaged, 5, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from all five parts rewritten from the source, so no case's harm
        // carries into the next.
        for (std::int64_t number = 1; number <= 5; ++number)
            test::writeFile(part(number),
                            whole.substr(static_cast<std::size_t>((number - 1) * kPart), kPart));
        c.harm();
        const std::vector<SetProblem> problems = test::valueOf(checkSet(prefix));
        // ASSERT here ends the whole test, not just this case, once a case names the wrong count
        // of problems.
        ASSERT_EQ(problems.size(), c.named.size());
        for (std::size_t index = 0; index < problems.size(); ++index) {
            EXPECT_EQ(problems[index].kind, c.named[index].kind) << index;
            EXPECT_EQ(problems[index].number, c.named[index].number) << index;
            // Damaged entries carry foundSize 0, which is not compared.
            if (c.named[index].kind != Kind::wrongSize) continue;
            EXPECT_EQ(problems[index].expectedSize, kPart) << index;
            EXPECT_EQ(problems[index].foundSize, c.named[index].foundSize) << index;
        }
    }
}

// Where the destination keeps what it is given (a pipe, as standard output often is), each
// part is checked before any of its bytes go there: a damaged part, or a secret in its place,
// never reaches it.
TEST_F(ChecksumsTest, AJoinIntoAPipeChecksEachPartBeforeWritingIt) {
    test::PipeDrain pipe(dir);
    // Skipped where no pipe can be made.
    if (!pipe.made()) GTEST_SKIP() << "no pipe can be made here";
    // The complement of the source byte at part 3's offset 100 makes sure the part is damaged.
    test::writeAt(part(3), 100, std::string(1, static_cast<char>(~bytes[2 * kPart + 100])));
    const PartSet set = test::valueOf(findPartSet(prefix));
    JoinRequest request{pipe.name(), set.parts};
    request.expected = set.expected;
    test::RecordingProgress progress;

    const Outcome outcome = join(request, progress);

    const auto* failure = std::get_if<Failure>(&outcome);
    ASSERT_TRUE(failure) << test::describe(outcome);
    EXPECT_EQ(failure->reason, Reason::partDamaged);
    EXPECT_EQ(failure->item, 3);
    const std::string received = pipe.received();
    // Exactly 2 * kPart bytes arrive: parts 1 and 2, each checked before being written, and
    // nothing of part 3.
    EXPECT_EQ(static_cast<std::int64_t>(received.size()), 2 * kPart)
        << "the parts before the damaged one, and only them";
    // Comparing with == inside EXPECT_TRUE keeps a mismatch from printing megabytes of bytes.
    EXPECT_TRUE(received == bytes.substr(0, 2 * kPart));
}

TEST_F(ChecksumsTest, AJoinIntoAPipeOfAWholeSetGivesTheWholeFile) {
    test::PipeDrain pipe(dir);
    if (!pipe.made()) GTEST_SKIP() << "no pipe can be made here";
    const PartSet set = test::valueOf(findPartSet(prefix));
    JoinRequest request{pipe.name(), set.parts};
    request.expected = set.expected;
    test::RecordingProgress progress;
    const Outcome outcome = join(request, progress);
    ASSERT_TRUE(std::holds_alternative<Done>(outcome)) << test::describe(outcome);
    // The pipe gets every byte of the source when no part is harmed.
    EXPECT_TRUE(pipe.received() == bytes);
}

TEST_F(ChecksumsTest, ATruncatedPartFailsTheJoin) {
    // Part 5 is cut to 10 bytes, and the join names it as damaged.
    std::filesystem::resize_file(test::fsPath(part(5)), 10);
    const Outcome outcome = joinSet();
    const auto* failure = std::get_if<Failure>(&outcome);
    ASSERT_TRUE(failure) << test::describe(outcome);
    EXPECT_EQ(failure->reason, Reason::partDamaged);
    EXPECT_EQ(failure->item, 5);
}

// The other split has the same sizes but other bytes, so sizes agree and only the digests differ.
TEST_F(ChecksumsTest, AChecksumFileOfAnotherSplitNamesEveryPartDamaged) {
    const std::string other = dir.prefix() + "other/";
    test::writeFile(dir.file("other.bin"), test::patternBytes(4 * kPart + 5000, 4));
    std::filesystem::create_directory(test::fsPath(other));
    test::splitInto(dir.file("other.bin"), other, kPart, true);
    test::writeFile(checksumFileName(prefix), test::readFile(checksumFileName(other)));
    const std::vector<SetProblem> problems = test::valueOf(checkSet(prefix));
    ASSERT_EQ(problems.size(), 5u);
    for (const SetProblem& problem : problems) EXPECT_EQ(problem.kind, Kind::damaged);
    const Outcome outcome = joinSet();
    ASSERT_TRUE(std::holds_alternative<Failure>(outcome));
    // The join fails at part 1, the first it checks.
    EXPECT_EQ(std::get<Failure>(outcome).item, 1);
}

TEST_F(ChecksumsTest, AFileThatListsTooFewPartsFailsOnTheWhole) {
    std::string text = test::readFile(checksumFileName(prefix));
    // The fifth line starts 64 hex digits before its name. 64 + 15 removes the digits and "
    // Section5.mvr\n", which is 2 + 12 + 1 characters.
    const std::size_t fifth = text.find("  Section5.mvr\n") - 64;
    text.erase(fifth, 64 + 15);
    test::writeFile(checksumFileName(prefix), text);
    // With part 5 gone from the file, the set is taken as four parts.
    EXPECT_EQ(test::valueOf(findPartSet(prefix)).parts.size(), 4u);
    const std::vector<SetProblem> problems = test::valueOf(checkSet(prefix));
    ASSERT_EQ(problems.size(), 2u);
    // The four listed parts still match their digests, but together they are not the source, so
    // checkSet names the whole; the unlisted part 5 is a leftover.
    EXPECT_EQ(problems[0].kind, Kind::wholeDamaged);
    EXPECT_EQ(problems[1].kind, Kind::leftover);
    const Outcome outcome = joinSet();
    ASSERT_TRUE(std::holds_alternative<Failure>(outcome));
    EXPECT_EQ(std::get<Failure>(outcome).reason, Reason::wholeDamaged);
}

TEST_F(ChecksumsTest, AWindowsListIsCheckedWhereEverySourceIsAListedPart) {
    // Each source that is a listed part gets its digest in the given order; the whole digest is
    // there only when the sources are the full set.
    const std::optional<ExpectedDigests> all =
        test::valueOf(expectedDigestsFor({part(1), part(2), part(3), part(4), part(5)}));
    ASSERT_TRUE(all);
    EXPECT_EQ(all->sources.size(), 5u);
    EXPECT_TRUE(all->whole);
    const std::optional<ExpectedDigests> some =
        test::valueOf(expectedDigestsFor({part(2), part(1)}));
    ASSERT_TRUE(some);
    // Listed as part 2 then part 1, the first expected digest is part 2's.
    EXPECT_EQ(some->sources[0], all->sources[1]);
    EXPECT_FALSE(some->whole) << "two parts are no whole set";
    JoinRequest request{destination, {part(2), part(1)}};
    request.expected = some;
    test::RecordingProgress progress;
    const Outcome outcome = join(request, progress);
    ASSERT_TRUE(std::holds_alternative<Done>(outcome)) << test::describe(outcome);
    // The join keeps the request's order: part 2's bytes and then part 1's.
    EXPECT_EQ(test::readFile(destination), bytes.substr(kPart, kPart) + bytes.substr(0, kPart));
    // Any source that is not a listed part, whether a file outside the set or a part past it,
    // gives no digests at all.
    EXPECT_FALSE(test::valueOf(expectedDigestsFor({part(1), sourcePath})));
    EXPECT_FALSE(test::valueOf(expectedDigestsFor({part(1), part(6)})));
}

// Windows allows no control character in a name: there every name it has fits.
TEST_F(ChecksumsTest, ASplitRefusesAChecksumFileItCouldNotReadBack) {
#ifdef _WIN32
    // A name with a newline cannot be made on Windows.
    GTEST_SKIP() << "no name with a control character";
#endif
    // A newline in the source name would break the checksum file's line format, so the split must
    // refuse.
    const std::string odd = dir.file("a\nb.bin");
    test::writeFile(odd, "abc");
    test::RecordingProgress progress;
    SplitRequest request{odd, dir.prefix() + "odd", 2};
    request.checksums = true;
    const Outcome outcome = split(request, progress);
    const auto* failure = std::get_if<Failure>(&outcome);
    ASSERT_TRUE(failure) << test::describe(outcome);
    EXPECT_EQ(failure->reason, Reason::checksumNameUnwritable);
    EXPECT_EQ(failure->detail, "a\nb.bin");
    // The refusal comes before any part is written.
    EXPECT_FALSE(std::filesystem::exists(test::fsPath(partName(dir.prefix() + "odd", 1))));
}

}  // namespace
}  // namespace mervaro

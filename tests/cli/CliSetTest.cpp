/*
 * Runs the CLI's split, check and join --parts against sets on disk and holds each run to its exit
 * status and messages. SetTest splits the source into 20 KiB parts with a checksum file before
 * each test. A test then harms a part, the folder or the checksum file and runs check, join or
 * both, for many refusals also expecting that no joined file appears. RussianSetTest asks for one
 * of those messages in Russian. StaleSetTest makes its own splits, one after another into the same
 * folder, to test what an earlier split leaves behind.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "CliFixture.h"
#include "CliRun.h"
#include "engine/checksums/Sha256.h"
#include "tests/support/Sha256Text.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

using test::CliRun;
using test::runCli;
using test::sha256Of;

// Inverts one byte of a file, so that it is sure to differ.
void flipByte(const std::string& path, std::size_t offset) {
    std::string bytes = test::readFile(path);
    // ~b differs from b in every bit, so the file's digest changes whatever the byte holds; offset
    // must lie inside the file.
    bytes[offset] = static_cast<char>(~bytes[offset]);
    test::writeFile(path, bytes);
}

// The 150 KiB source cut into parts of 20 KB (7 full ones and one of 10 KB) beside the
// checksum file the split wrote.
class SetTest : public test::CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        // A skip in CliTest::SetUp does not end this one, so it returns before running the CLI.
        if (IsSkipped()) return;
        const CliRun split = runCli(
            dir, {"split", "-q", "--checksums", dir.file("source"), dir.file("parts/"), "20"});
        ASSERT_EQ(split.status, 0) << split.err;
    }

    std::string prefix() const { return dir.file("parts/"); }
    std::string checksumFile() const { return dir.file("parts/Section.sha256"); }

    // The digest the checksum file gives part number.
    std::string listedDigest(int number) const {
        const std::string text = test::readFile(checksumFile());
        std::size_t start = 0;
        for (int line = 1; line < number; ++line) start = text.find('\n', start) + 1;
        return text.substr(start, 64);
    }

    // Builds the line check prints for a part whose digest differs, hashing the part as it is at
    // the call, so it must be called after the harm; join prints the same line after "mervaro-cli:
    // ".
    std::string damagedLine(int number) const {
        return "part " + std::to_string(number) + " '" + part(number) + "' is damaged: expected " +
               listedDigest(number) + ", found " + sha256Of(test::readFile(part(number)));
    }

    CliRun check() const { return runCli(dir, {"check", prefix()}); }
    CliRun joinParts() const { return runCli(dir, {"join", "-q", joined(), "--parts", prefix()}); }
};

TEST_F(SetTest, ChecksumFileListsEachPartThenTheSource) {
    // Expects one line per part, 64 hexadecimal digits, two spaces and its name, and last the
    // source's digest marked with "# ".
    std::string expected;
    for (int number = 1; number <= 8; ++number)
        expected += sha256Of(test::readFile(part(number))) + "  Section" + std::to_string(number) +
                    ".mvr\n";
    expected += "# " + sha256Of(test::readFile(dir.file("source"))) + "  source\n";
    EXPECT_EQ(test::readFile(checksumFile()), expected);

    const CliRun whole = check();
    EXPECT_EQ(whole.status, 0) << whole.err;
    EXPECT_EQ(whole.out, "every part '" + checksumFile() + "' lists is whole\n");
    EXPECT_EQ(whole.err, "");
    const CliRun quiet = runCli(dir, {"check", "-q", prefix()});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.out, "");

    const CliRun join = joinParts();
    EXPECT_EQ(join.status, 0) << join.err;
    EXPECT_EQ(test::readFile(joined()), test::readFile(dir.file("source")));
}

// The file is one sha256sum reads as it stands in the parts' folder, and, with the whole's
// mark taken off, with the joined file beside them.
TEST_F(SetTest, Sha256sumAcceptsTheChecksumFile) {
#ifdef _WIN32
    GTEST_SKIP() << "no sha256sum here";
#else
    // command -v answers nonzero when sha256sum is not on the PATH.
    if (std::system("command -v sha256sum >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no sha256sum here";
    const std::string inParts = "cd '" + prefix() + "' && ";
    const std::string parts = inParts + "sha256sum --quiet -c Section.sha256";
    // sed takes the "# " mark off the last line, so sha256sum checks the source as well, by its
    // name in the parts' folder.
    const std::string all = inParts + "sed 's/^# //' Section.sha256 | sha256sum --quiet -c";
    EXPECT_EQ(std::system(parts.c_str()), 0);
    // The source is not yet in the parts' folder, so this check fails; "2>/dev/null >&2" sends
    // both of its streams to /dev/null.
    EXPECT_NE(std::system((all + " 2>/dev/null >&2").c_str()), 0) << "the whole is not there";
    std::filesystem::copy_file(dir.file("source"), dir.file("parts/source"));
    EXPECT_EQ(std::system(all.c_str()), 0);
    // One flipped byte of part 3 makes the plain check fail too.
    flipByte(part(3), 5);
    EXPECT_NE(std::system((parts + " 2>/dev/null >&2").c_str()), 0);
#endif
}

// Checksum files written by hand are read as "sha256sum -c" reads them: "sha256sum
// Section*.mvr > Section.sha256" lists the parts alone, an editor may put a byte order mark
// first and an empty line last. Each is the set's checksum file, whole where the parts are.
TEST_F(SetTest, HandWrittenChecksumFilesAreReadAsSha256sumReadsThem) {
    // Builds what "sha256sum Section*.mvr" prints: the eight parts with no line for the whole, in
    // the glob's order 1 to 8.
    std::string parts;
    for (int number = 1; number <= 8; ++number)
        parts += sha256Of(test::readFile(part(number))) + "  Section" + std::to_string(number) +
                 ".mvr\n";
    // The listing as it stands, then with a mark first and an empty line last, then with empty
    // lines around it and a "# by hand" line after.
    for (const std::string& text :
         {parts, "\xEF\xBB\xBF" + parts + "\n", "\n" + parts + "\n\n# by hand\n"}) {
        test::writeFile(checksumFile(), text);
        const CliRun checked = check();
        EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
        EXPECT_EQ(checked.out, "every part '" + checksumFile() + "' lists is whole\n");
        const CliRun join = joinParts();
        EXPECT_EQ(join.status, 0) << join.err;
        EXPECT_EQ(test::readFile(joined()), test::readFile(dir.file("source")));
    }

    // A part damaged is still told, without a whole to hold the joined file to.
    test::writeFile(checksumFile(), parts);
    // With no line for the whole, join cannot hold the joined file to a digest, yet a damaged part
    // 8 still gives status 1 to check and join.
    flipByte(part(8), 3);
    EXPECT_EQ(check().status, 1);
    EXPECT_EQ(joinParts().status, 1);
}

// What a checksum file may not hold is refused naming the rule: two lines for the whole.
TEST_F(SetTest, ASecondWholeLineIsRefusedNamingIt) {
    const std::string kept = test::readFile(checksumFile());
    test::writeFile(checksumFile(), kept + "# " + std::string(64, '0') + "  other\n");
    const std::string reason = "mervaro-cli: '" + checksumFile() +
                               "', line 10: a second line for the whole file: a checksum file "
                               "has one\n";
    const CliRun join = joinParts();
    EXPECT_EQ(join.status, 2);
    EXPECT_EQ(join.err, reason);
    EXPECT_FALSE(std::filesystem::exists(test::fsPath(joined())));
    const CliRun checked = check();
    EXPECT_EQ(checked.status, 2);
    EXPECT_EQ(checked.err, reason);
}

// check holds the parts to what join --parts takes: a link in a part's place, or a pipe,
// is refused by both alike, for what it is.
TEST_F(SetTest, CheckRefusesALinkOrAPipeInAPartsPlaceAsTheJoinDoes) {
    // Part 2 moves out of the parts' folder and a link to it takes its place.
    std::filesystem::rename(test::fsPath(part(2)), test::fsPath(dir.file("part two")));
    if (!test::makeLink(dir.file("part two"), part(2))) GTEST_SKIP() << "no symbolic links here";
    const std::string linked = "mervaro-cli: part 2 '" + part(2) +
                               "' is a link to another file: a set is joined only from files of "
                               "its own\n";
    // check and join both give status 2, the same message and nothing on standard output.
    for (const CliRun& run : {check(), joinParts()}) {
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, linked);
        EXPECT_EQ(run.out, "");
    }

    std::filesystem::remove(test::fsPath(part(2)));
    if (!test::makeFifo(part(2))) return;  // Windows has no FIFOs
    const std::string pipe = "mervaro-cli: part 2 '" + part(2) +
                             "' is not a regular file but a pipe, a socket or a device\n";
    for (const CliRun& run : {check(), joinParts()}) {
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, pipe);
    }
    // Found by the folder's names, without a checksum file, as well.
    std::filesystem::remove(test::fsPath(checksumFile()));
    const CliRun found = joinParts();
    EXPECT_EQ(found.status, 2);
    EXPECT_EQ(found.err, pipe);
    EXPECT_FALSE(std::filesystem::exists(test::fsPath(joined())));
}

// Each way a set goes wrong, as check names it and as join --parts meets it.
TEST_F(SetTest, CheckAndJoinNameWhatIsWrong) {
    // The expected texts are functions so that they are built after harm runs: damagedLine hashes
    // the part as harm left it.
    struct Case {
        const char* what;
        std::function<void()> harm;
        std::function<std::string()> checkOut;
        int checkStatus;
        std::function<std::string()> joinErr;
        int joinStatus;
    };
    // A truncated or grown part is named by its size in check but by its digest in join: 15 × 1024
    // = 15360 bytes for part 2, and writing 40 KiB at 20 KiB leaves part 3 with 20480 + 40960 =
    // 61440. A missing part gives check status 1 but refuses the join with 2.
    const Case cases[] = {
        {"a flipped byte", [&] { flipByte(part(3), 1000); }, [&] { return damagedLine(3) + "\n"; },
         1, [&] { return "mervaro-cli: " + damagedLine(3) + "\n"; }, 1},
        {"a truncated part",
         [&] { std::filesystem::resize_file(test::fsPath(part(2)), 15 * 1024); },
         [&] { return "part 2 '" + part(2) + "' holds 15360 bytes, not 20480\n"; }, 1,
         [&] { return "mervaro-cli: " + damagedLine(2) + "\n"; }, 1},
        // As ">>" onto a part leaves it: the whole parts beside it are not blamed for it.
        {"a part grown", [&] { test::writeAt(part(3), 20 * 1024, std::string(40 * 1024, 'g')); },
         [&] { return "part 3 '" + part(3) + "' holds 61440 bytes, not 20480\n"; }, 1,
         [&] { return "mervaro-cli: " + damagedLine(3) + "\n"; }, 1},
        {"a missing part", [&] { std::filesystem::remove(test::fsPath(part(8))); },
         [&] { return "part 8 '" + part(8) + "' is missing\n"; }, 1,
         [&] { return "mervaro-cli: part 8 is missing: '" + part(8) + "'\n"; }, 2},
        {"a leftover", [&] { test::writeFile(part(9), std::string(20 * 1024, 'o')); },
         [&] {
             // Part 9 is in no line of the checksum file: check names it, still finds the listed
             // eight whole and gives 0, and the quiet join succeeds with nothing on standard
             // error.
             return "'" + part(9) +
                    "' is no part of this set: it looks left from another split\n"
                    "every part '" +
                    checksumFile() + "' lists is whole\n";
         },
         0, [] { return std::string(); }, 0},
        {"a checksum file of another split",
         [&] {
             // Splits other bytes of the same 150 KiB size, keeps their checksum file, splits the
             // source again over them and puts that file back, so every listed digest differs from
             // its part; join stops at part 1.
             test::writeFile(dir.file("other"), test::patternBytes(150 * 1024, 2));
             ASSERT_EQ(runCli(dir, {"split", "-q", "--checksums", dir.file("other"),
                                    dir.file("parts/"), "20"})
                           .status,
                       0);
             const std::string otherChecksums = test::readFile(checksumFile());
             splitSource("20");
             test::writeFile(checksumFile(), otherChecksums);
         },
         [&] {
             std::string lines;
             for (int number = 1; number <= 8; ++number) lines += damagedLine(number) + "\n";
             return lines;
         },
         1, [&] { return "mervaro-cli: " + damagedLine(1) + "\n"; }, 1},
    };
    // Each case starts from an emptied folder and a fresh split, so no harm carries into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(test::fsPath(prefix()));
        std::filesystem::create_directory(test::fsPath(prefix()));
        ASSERT_EQ(
            runCli(dir, {"split", "-q", "--checksums", dir.file("source"), prefix(), "20"}).status,
            0);
        c.harm();

        const CliRun checked = check();
        EXPECT_EQ(checked.status, c.checkStatus);
        EXPECT_EQ(checked.out, c.checkOut());
        EXPECT_EQ(checked.err, "");

        // Removes the joined file of an earlier case, so the existence check below is about this
        // join.
        std::filesystem::remove(test::fsPath(joined()));
        const CliRun join = joinParts();
        EXPECT_EQ(join.status, c.joinStatus);
        EXPECT_EQ(join.err, c.joinErr());
        // A refusal with status 2 leaves no joined file; after a status of 1 the file is not
        // looked at.
        if (c.joinStatus == 0) {
            EXPECT_EQ(test::readFile(joined()), test::readFile(dir.file("source")));
        } else if (c.joinStatus == 2) {
            EXPECT_FALSE(std::filesystem::exists(test::fsPath(joined())));
        }
    }
}

// The checksum file came with the parts from anyone: a name that leads out of their folder
// is refused before anything is read by it or created.
TEST_F(SetTest, ChecksumFileNamesOutsideThePartsFolderAreRefused) {
    test::writeFile(dir.file("outside.bin"), "outside");
    const std::string digest = sha256Of("outside");
    const std::string kept = test::readFile(checksumFile());
    for (const std::string& name :
         {std::string("../outside.bin"), dir.file("outside.bin"), std::string("a\\b")}) {
        SCOPED_TRACE(name);
        test::writeFile(checksumFile(), digest + "  " + name + "\n" + kept);
        const std::string reason = "mervaro-cli: '" + checksumFile() + "', line 1: '" + name +
                                   "' is no plain file name of the parts' folder\n";
        const CliRun join = joinParts();
        EXPECT_EQ(join.status, 2);
        EXPECT_EQ(join.err, reason);
        EXPECT_FALSE(std::filesystem::exists(test::fsPath(joined())));

        const CliRun checked = check();
        EXPECT_EQ(checked.status, 2);
        EXPECT_EQ(checked.err, reason);
        EXPECT_EQ(checked.out, "");
    }
    EXPECT_EQ(test::readFile(dir.file("outside.bin")), "outside");
}

TEST_F(SetTest, ABrokenOrMissingChecksumFileIsRefused) {
    struct Case {
        std::string text;
        std::string reason;
    };
    const Case cases[] = {
        {"", "'" + checksumFile() + "': not a checksum file: it lists no part"},
        {test::readFile(checksumFile()).substr(65),
         "'" + checksumFile() +
             "', line 1: not a checksum line: 64 hexadecimal digits, two spaces and a file name"},
        {std::string(64, '0') + "  Section2.mvr\n" + std::string(64, '0') + "  source\n",
         "'" + checksumFile() + "', line 1: 'Section2.mvr' is not part 1 of this set"},
        {std::string(2000, 'f') + "\n",
         "'" + checksumFile() + "', line 1: the line is longer than 1024 bytes"},
    };
    for (const Case& c : cases) {
        test::writeFile(checksumFile(), c.text);
        const CliRun join = joinParts();
        EXPECT_EQ(join.status, 2);
        EXPECT_EQ(join.err, "mervaro-cli: " + c.reason + "\n");
        EXPECT_FALSE(std::filesystem::exists(test::fsPath(joined())));
        EXPECT_EQ(check().err, "mervaro-cli: " + c.reason + "\n");
    }
    // With the checksum file gone, check has nothing to hold the parts to and is refused with
    // status 2.
    std::filesystem::remove(test::fsPath(checksumFile()));
    const CliRun checked = check();
    EXPECT_EQ(checked.status, 2);
    EXPECT_EQ(checked.err, "mervaro-cli: open '" + checksumFile() +
                               "': there is no checksum file; split --checksums writes one\n");
}

class RussianSetTest : public SetTest {
protected:
    test::CliSetting language() const override { return {.russian = true}; }
};

TEST_F(RussianSetTest, NamesADamagedPart) {
    // Flipping byte 0 changes part 5's digest; the expected text is the Russian form of
    // damagedLine(5), with the same listed and found digests.
    flipByte(part(5), 0);
    const CliRun join = runCli(dir, {"join", joined(), "--parts", prefix()}, {.russian = true});
    EXPECT_EQ(join.status, 1);
    EXPECT_EQ(join.err, "mervaro-cli: часть 5 '" + part(5) + "' повреждена: ожидалась сумма " +
                            listedDigest(5) + ", найдена " + sha256Of(test::readFile(part(5))) +
                            "\n");
}

// A split into a folder that holds a longer set of an earlier one.
class StaleSetTest : public test::CliTest {
protected:
    std::string prefix() const { return dir.file("parts/"); }
};

TEST_F(StaleSetTest, ASplitWarnsOfPartsAnEarlierSplitLeft) {
    struct Case {
        std::string earlierSize;
        std::vector<std::string> options;
        std::string size;
        std::string warning;
    };
    // Sizes in KiB over the 150 KiB source: an earlier split of 8 makes 19 parts (18 × 8 + 6); one
    // of 12 makes 13, leaving 14 to 19; one of 9 makes 17, leaving 18 and 19; after 10 (15 parts)
    // one of 11 makes 14, leaving 15 alone.
    const Case cases[] = {
        {"8",
         {},
         "12",
         "mervaro-cli: warning: '" + part(14) + "' … '" + part(19) +
             "' are left from another split: they are no parts of this one\n"},
        {"8",
         {"-q"},
         "9",
         "mervaro-cli: warning: '" + part(18) + "' … '" + part(19) +
             "' are left from another split: they are no parts of this one\n"},
        {"10",
         {"-q"},
         "11",
         "mervaro-cli: warning: '" + part(15) +
             "' is left from another split: it is no part of this one\n"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(prefix());
        std::filesystem::create_directory(prefix());
        splitSource(c.earlierSize);
        std::vector<std::string> arguments{"split"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        for (const std::string& operand : {dir.file("source"), prefix(), c.size})
            arguments.push_back(operand);
        const CliRun run = runCli(dir, arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(run.err.ends_with(c.warning)) << run.err;
        // Only a run without -q starts its standard error with the "Split " line; the warning
        // comes even with -q.
        EXPECT_EQ(c.options.empty(), run.err.starts_with("Split ")) << run.err;
    }
}

TEST_F(StaleSetTest, PartsRefusesASetWithPartsOfAnEarlierSplitAfterIt) {
    // The 8 KiB split leaves 19 parts; the 12 KiB one rewrites 1 to 13, the 13th of 6 KiB, so the
    // 8 KiB parts 14 to 19 follow a shorter one.
    splitSource("8");
    splitSource("12");
    const CliRun run = runCli(dir, {"join", dir.file("joined"), "--parts", prefix()});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "mervaro-cli: part 13 of '" + prefix() +
                           "' is shorter than the parts before it, but '" + part(14) + "' … '" +
                           part(19) + "' follow it: they look left from another split\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("joined")));
}

// As a power cut leaves a split: later parts there but empty.
TEST_F(StaleSetTest, PartsRefusesASetCutShort) {
    splitSource("10");
    // The 10 KiB split makes 15 parts; emptying 14 and 15 makes part 14 shorter than those before
    // it, with 15 after it.
    for (const int number : {14, 15}) std::filesystem::resize_file(part(number), 0);
    const CliRun run = runCli(dir, {"join", dir.file("joined"), "--parts", prefix()});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "mervaro-cli: part 14 of '" + prefix() +
                           "' is shorter than the parts before it, but '" + part(15) +
                           "' follows it: it looks left from another split\n");
    // With part 15 gone the empty part 14 is the last, which is refused as a set cut short.
    std::filesystem::remove(part(15));
    const CliRun last = runCli(dir, {"join", dir.file("joined"), "--parts", prefix()});
    EXPECT_EQ(last.status, 2);
    EXPECT_EQ(last.err, "mervaro-cli: part 14 '" + part(14) +
                            "', the last, is empty: the set was cut short\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("joined")));
}

TEST_F(StaleSetTest, PartsRefusesAPartLongerThanTheFirst) {
    splitSource("10");
    // An 11 KiB part 4 is longer than the 10 KiB part 1 of the split.
    test::writeFile(part(4), std::string(11 * 1024, 'x'));
    const CliRun run = runCli(dir, {"join", dir.file("joined"), "--parts", prefix()});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "mervaro-cli: part 4 '" + part(4) +
                           "' is longer than part 1: the parts are not of one split\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("joined")));
}

// A checksum file left by an earlier split would hold the new parts to the old checksums.
TEST_F(StaleSetTest, ASplitWithoutChecksumsTakesAwayAnEarlierChecksumFile) {
    // A split at 100 KiB writes two parts and a checksum file; the source then gets other bytes of
    // the same size, and the plain split after it must leave no checksum file for the join to hold
    // the new parts to.
    ASSERT_EQ(
        runCli(dir, {"split", "-q", "--checksums", dir.file("source"), prefix(), "100"}).status, 0);
    const std::size_t size = test::readFile(dir.file("source")).size();
    test::writeFile(dir.file("source"), test::patternBytes(static_cast<std::int64_t>(size), 5));
    const CliRun run = runCli(dir, {"split", "-q", dir.file("source"), prefix(), "100"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(std::filesystem::exists(test::fsPath(dir.file("parts/Section.sha256"))));
    const CliRun joined = runCli(dir, {"join", "-q", dir.file("joined"), "--parts", prefix()});
    EXPECT_EQ(joined.status, 0) << joined.err;
    EXPECT_EQ(test::readFile(dir.file("joined")), test::readFile(dir.file("source")));
}

// Deeper than the 260 characters Windows allows a path without its long form.
TEST_F(StaleSetTest, PartsFindsPartsWhosePathsAreLong) {
    std::string folder = dir.prefix();
    // Four folders of 80 characters and a 40-character name add 4 × 81 + 40 = 364 characters, so
    // the part paths pass 260 whatever dir.prefix() is.
    for (int depth = 0; depth < 4; ++depth) folder += std::string(80, 'd') + "/";
    std::filesystem::create_directories(test::fsPath(folder));
    const std::string longPrefix = folder + std::string(40, 'n');
    ASSERT_GE(longPrefix.size() + std::string("Section1.mvr").size(), 329u);
    // The split writes the parts under the long prefix and the join must find them there.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"split", "-q", dir.file("source"), longPrefix, "100"},
          {"join", "-q", dir.file("joined"), "--parts", longPrefix}}) {
        const CliRun run = runCli(dir, arguments);
        EXPECT_EQ(run.status, 0) << run.err;
    }
    EXPECT_EQ(test::readFile(dir.file("joined")), test::readFile(dir.file("source")));
}

}  // namespace
}  // namespace mervaro

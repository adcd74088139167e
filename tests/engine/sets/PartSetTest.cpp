/*
 * Checks how findPartSet gathers a set from a prefix: the parts numbered from 1 in a PartSet, with
 * the digests its checksum file expects where there is one, or else a Failure naming a reason, a
 * part number and a path. The fixture writes patterned source files that splitInto cuts into parts
 * of a given size, optionally with a checksum file. Several tests split twice onto one prefix, so
 * that leftovers of a longer split lie above a shorter one; checkSet and partsAfter are checked
 * against the same folders.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/sets/PartName.h"
#include "engine/sets/PartSet.h"
#include "engine/sets/SetCheck.h"
#include "tests/engine/ResultValues.h"
#include "tests/engine/SetMaking.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

class PartSetTest : public ::testing::Test {
protected:
    // The seed names the file and picks its bytes, so two seeds give two distinct sources, while
    // reusing a seed overwrites the earlier file.
    std::string source(std::int64_t size, unsigned seed = 1) {
        const std::string path = dir.file("source" + std::to_string(seed) + ".bin");
        test::writeFile(path, test::patternBytes(size, seed));
        return path;
    }
    // Names the parts from `from` to `to` inclusive, under the current prefix.
    std::vector<std::string> parts(std::int64_t from, std::int64_t to) const {
        std::vector<std::string> names;
        for (std::int64_t number = from; number <= to; ++number)
            names.push_back(partName(prefix, number));
        return names;
    }

    test::TempDir dir;
    // Declared after dir, so dir exists when its prefix is read; the cases that need a fresh
    // folder reassign it.
    std::string prefix = dir.prefix() + "p";
};

TEST_F(PartSetTest, FindsEveryPartInNumberOrderPastNine) {
    // 1207 bytes in parts of 100 give 13 parts, the last of 7 bytes, so numbers past 9 must be
    // ordered by value; other.txt and the q prefix's part 14 are not taken.
    test::splitInto(source(12 * 100 + 7), prefix, 100);
    test::writeFile(dir.file("other.txt"), "not a part");
    test::writeFile(dir.prefix() + "qSection14.mvr", "another prefix's part");
    const PartSet set = test::valueOf(findPartSet(prefix));
    EXPECT_EQ(set.parts, parts(1, 13));
    EXPECT_FALSE(set.expected);
}

TEST_F(PartSetTest, RefusesAShortPartThatPartsOfAnotherSplitFollow) {
    test::splitInto(source(20 * 64), prefix, 64);
    // This writes 20 full parts of 64 bytes, then 1240 bytes in parts of 100 over them: parts 1 to
    // 12 of 100, part 13 of 40, and the first split's parts 14 to 20 still beside them.
    test::splitInto(source(12 * 100 + 40, 2), prefix, 100);
    const Failure failure = test::failureOf(findPartSet(prefix));
    EXPECT_EQ(failure.reason, Reason::partsFollowShortPart);
    EXPECT_EQ(failure.item, 13);
    EXPECT_EQ(failure.path, partName(prefix, 13));
    // detail and last give the run of parts that follows the short one.
    EXPECT_EQ(failure.detail, partName(prefix, 14));
    EXPECT_EQ(failure.last, partName(prefix, 20));
}

TEST_F(PartSetTest, RefusesSetsNoOneSplitMakes) {
    struct Case {
        std::string what;
        std::vector<std::int64_t> sizes;
        Reason reason;
        std::int64_t item;
    };
    const Case cases[] = {
        {"later parts left empty by a power cut", {64, 64, 0, 0}, Reason::partsFollowShortPart, 3},
        {"an empty last part", {64, 64, 0}, Reason::lastPartEmpty, 3},
        {"a part longer than part 1", {64, 100, 20}, Reason::partLongerThanFirst, 2},
        {"a part missing below the highest", {64, -1, 20}, Reason::partMissing, 2},
    };
    for (const Case& c : cases) {
        test::TempDir caseDir;
        prefix = caseDir.prefix();
        // A size of -1 writes no file; any other size writes a part of that many bytes, numbered
        // from 1.
        for (std::size_t index = 0; index < c.sizes.size(); ++index)
            if (c.sizes[index] >= 0)
                test::writeFile(partName(prefix, static_cast<std::int64_t>(index) + 1),
                                std::string(static_cast<std::size_t>(c.sizes[index]), 'x'));
        const Failure failure = test::failureOf(findPartSet(prefix));
        EXPECT_EQ(failure.reason, c.reason) << c.what;
        EXPECT_EQ(failure.item, c.item) << c.what;
        EXPECT_EQ(failure.path, partName(prefix, c.item)) << c.what;
    }
}

TEST_F(PartSetTest, TakesOneEmptyPartAndOneShortPart) {
    // A single empty part makes a whole set, unlike an empty last part that follows others.
    test::splitInto(source(0), prefix, 64);
    EXPECT_EQ(test::valueOf(findPartSet(prefix)).parts, parts(1, 1));
    // Reuses seed 1 with 10 bytes under the bare folder prefix, which makes a set apart from the p
    // one.
    test::splitInto(source(10), dir.prefix(), 64);
    EXPECT_EQ(test::valueOf(findPartSet(dir.prefix())).parts,
              std::vector<std::string>{partName(dir.prefix(), 1)});
}

TEST_F(PartSetTest, NoPartIsNamedAsPartOne) {
    // The none/ folder is never made, and the failure names where part 1 would be.
    const Failure failure = test::failureOf(findPartSet(dir.prefix() + "none/"));
    EXPECT_EQ(failure.reason, Reason::noParts);
    EXPECT_EQ(failure.path, partName(dir.prefix() + "none/", 1));
}

TEST_F(PartSetTest, WithAChecksumFileTakesExactlyItsPartsAndNamesAMissingOne) {
    test::splitInto(source(20 * 64), prefix, 64);
    // 1200 bytes make exactly 12 full parts of 100 plus a checksum file, and the first split's
    // parts 13 to 20 remain above them.
    test::splitInto(source(12 * 100, 2), prefix, 100, true);
    const PartSet set = test::valueOf(findPartSet(prefix));
    EXPECT_EQ(set.parts, parts(1, 12)) << "the leftovers 13 to 20 are no part of the set";
    ASSERT_TRUE(set.expected);
    EXPECT_EQ(set.expected->sources.size(), 12u);
    EXPECT_TRUE(set.expected->whole);

    // With one listed part gone, findPartSet fails at that part instead of returning fewer parts
    // than the listed count.
    std::filesystem::remove(test::fsPath(partName(prefix, 7)));
    const Failure failure = test::failureOf(findPartSet(prefix));
    EXPECT_EQ(failure.reason, Reason::partMissing);
    EXPECT_EQ(failure.item, 7);
    EXPECT_EQ(failure.path, partName(prefix, 7));
}

TEST_F(PartSetTest, RefusesAChecksumFileThatNamesAnotherFileThanThePart) {
    test::splitInto(source(300), prefix, 100, true);
    const std::string checksums = checksumFileName(prefix);
    std::string text = test::readFile(checksums);
    // pSection2.mvr and outside.mvrxx are both 13 characters long, so only the name changes in the
    // text.
    text.replace(text.find("pSection2.mvr"), 13, "outside.mvrxx");
    test::writeFile(checksums, text);
    const Failure failure = test::failureOf(findPartSet(prefix));
    EXPECT_EQ(failure.reason, Reason::checksumNotThePart);
    EXPECT_EQ(failure.item, 2);
    EXPECT_EQ(failure.detail, "outside.mvrxx");
}

// Only a checksum file that is not there is none: anything under its name that cannot be read
// as one fails naming it, as the set would otherwise be joined or checked unchecked. A pipe is
// looked at, not opened, so nothing waits for a writer.
TEST_F(PartSetTest, AChecksumFileThatCannotBeReadFailsNamingIt) {
    struct Case {
        std::string what;
        // Puts what it names in the checksum file's place; false where it cannot here.
        std::function<bool(const std::string& path)> make;
        Reason reason;
        std::string systemWords;
    };
    const Case cases[] = {
        {"a pipe", [](const std::string& path) { return test::makeFifo(path); },
         Reason::notRegularFile, ""},
        {"a folder",
         [](const std::string& path) {
             return std::filesystem::create_directory(test::fsPath(path));
         },
         Reason::system, test::folderReason()},
        {"a link that leads nowhere",
         [](const std::string& path) { return test::makeLink("nowhere.sha256", path); },
         Reason::system, test::missingFileReason()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir caseDir;
        prefix = caseDir.prefix();
        test::splitInto(source(250), prefix, 100);
        const std::string checksums = checksumFileName(prefix);
        // A case that this system cannot make is passed over, not failed.
        if (!c.make(checksums)) continue;
        // findPartSet and checkSet both read the checksum file, and each must fail the same way,
        // at open, naming that file.
        for (const Failure& failure :
             {test::failureOf(findPartSet(prefix)), test::failureOf(checkSet(prefix))}) {
            EXPECT_EQ(failure.operation, Operation::open);
            EXPECT_EQ(failure.path, checksums);
            EXPECT_EQ(failure.reason, c.reason);
            // A pipe is refused by its kind, so it has no system code to compare.
            if (!c.systemWords.empty()) {
                EXPECT_EQ(systemReason(failure.systemCode), c.systemWords);
            }
        }
    }
}

TEST_F(PartSetTest, AChecksumFileThatMayNotBeReadFailsNamingIt) {
    test::splitInto(source(250), prefix, 100, true);
    const test::UnreadableFile guard(checksumFileName(prefix));
    // Where the guard cannot take read access away, the test is skipped.
    if (!guard.unreadable()) GTEST_SKIP() << "this user reads every file";
    const Failure failure = test::failureOf(findPartSet(prefix));
    EXPECT_EQ(failure.operation, Operation::open);
    EXPECT_EQ(failure.path, checksumFileName(prefix));
    EXPECT_EQ(failure.reason, Reason::system);
}

// A set found by its name holds no link to elsewhere: a received folder's part that leads to
// another file would read that file into the joined one, with a checksum file or without.
TEST_F(PartSetTest, RefusesAPartThatIsALink) {
    struct Case {
        std::string what;
        std::string target;
        std::int64_t linked;
        bool checksums;
    };
    const Case cases[] = {
        {"a secret elsewhere, among listed parts", "../secret", 2, true},
        {"a secret elsewhere, as the last part", "../secret", 3, false},
        {"another part", "pSection1.mvr", 2, false},
        {"nothing", "pSection9.mvr", 3, true},
    };
    // Targets are relative to the set's folder: ../secret leads out of it, pSection1.mvr leads to
    // part 1 of the same set, and pSection9.mvr leads to no file; each link is refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir caseDir;
        std::filesystem::create_directory(test::fsPath(caseDir.file("set")));
        test::writeFile(caseDir.file("secret"), "a secret");
        prefix = caseDir.prefix() + "set/p";
        // 250 bytes in parts of 100 give 3 parts; one of them is then replaced by a link to the
        // case's target.
        test::splitInto(source(250), prefix, 100, c.checksums);
        const std::string linked = partName(prefix, c.linked);
        std::filesystem::remove(test::fsPath(linked));
        // Skipping here ends the whole test, not just this case.
        if (!test::makeLink(c.target, linked)) GTEST_SKIP() << "no symbolic links here";
        const Failure failure = test::failureOf(findPartSet(prefix));
        EXPECT_EQ(failure.reason, Reason::partIsLink);
        EXPECT_EQ(failure.item, c.linked);
        EXPECT_EQ(failure.path, linked);
    }
}

TEST_F(PartSetTest, FindsLeftoversAboveASplit) {
    test::splitInto(source(20 * 64), prefix, 64);
    // 832 bytes make 13 full parts of 64 over the first split's 20, which leaves parts 14 to 20 as
    // a run of 7.
    test::splitInto(source(13 * 64, 2), prefix, 64);
    const std::optional<PartRun> left = test::valueOf(partsAfter(prefix, 13));
    ASSERT_TRUE(left);
    EXPECT_EQ(left->first, partName(prefix, 14));
    EXPECT_EQ(left->last, partName(prefix, 20));
    EXPECT_EQ(left->count, 7);
    // No part follows 20, so partsAfter yields an empty optional.
    EXPECT_FALSE(test::valueOf(partsAfter(prefix, 20)));
}

// Deeper than the 260 characters Windows allows a path without its long form.
TEST_F(PartSetTest, FindsPartsWhosePathsAreLong) {
    std::string folder = dir.prefix();
    // Four folders of 80 characters plus the 40-character name make part 1's path longer than 329
    // characters.
    for (int depth = 0; depth < 4; ++depth) folder += std::string(80, 'd') + "/";
    std::filesystem::create_directories(test::fsPath(folder));
    prefix = folder + std::string(40, 'n');
    ASSERT_GT(partName(prefix, 1).size(), 329u);
    test::splitInto(source(250), prefix, 100);
    EXPECT_EQ(test::valueOf(findPartSet(prefix)).parts, parts(1, 3));
}

}  // namespace
}  // namespace mervaro

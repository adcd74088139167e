/*
 * Checks refuseMixedOrSkippingList, which takes the sources of a join and either passes or fails
 * with a reason, the path of the offending or missing part, its number and, for parts of two sets,
 * a detail. Before each test the fixture fills a temporary folder with five plain parts, seven
 * spaced copies and three tight copies, and puts in sums/ parts 1, 2 and 4 beside a checksum file
 * that lists 1 to 4. The table test runs every case against that folder; the last test adds parts
 * to show that the checksum file bounds the set.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Failure.h"
#include "engine/sets/ListedSets.h"
#include "tests/engine/ResultValues.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

// A folder of sets, each part holding its own name: "Section1..5.mvr" as split, a browser's
// copy "Section1 (1)..Section7 (1).mvr", Firefox's "Section1(1)..Section3(1).mvr", and in
// "sums/" parts 1, 2 and 4 of a set whose checksum file lists 4.
class ListedSetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(test::fsPath(dir.file("sums")));
        std::filesystem::create_directory(test::fsPath(dir.file("sub")));
        // Copy parts 6 and 7 lie beyond plain part 5, so a list of copies 1 to 5 is refused at
        // copy 6, while plain parts 1 to 4 pass with plain 5 present and no checksum file.
        for (int number = 1; number <= 7; ++number) {
            if (number <= 5) make(plain(number));
            make(copy(number));
            if (number <= 3) make(firefox(number));
        }
        std::string sums;
        for (int number = 1; number <= 4; ++number) {
            // Part 3 is listed in the checksum file but never written, which gives the case of a
            // listed part that is missing.
            if (number != 3) make(summed(number));
            sums += std::string(64, 'a') + "  Section" + std::to_string(number) + ".mvr\n";
        }
        test::writeFile(dir.file("sums/Section.sha256"),
                        sums + "# " + std::string(64, 'b') + "  whole.bin\n");
    }

    // Each file holds its own path, so no two parts have the same content.
    void make(const std::string& path) { test::writeFile(path, path); }
    std::string plain(int number) const {
        return dir.file("Section" + std::to_string(number) + ".mvr");
    }
    std::string copy(int number) const {
        return dir.file("Section" + std::to_string(number) + " (1).mvr");
    }
    std::string firefox(int number) const {
        return dir.file("Section" + std::to_string(number) + "(1).mvr");
    }
    std::string summed(int number) const {
        return dir.file("sums/Section" + std::to_string(number) + ".mvr");
    }

    test::TempDir dir;
};

TEST_F(ListedSetsTest, RefusesPartsOfTwoSetsAndListsThatSkipAPart) {
    struct Case {
        std::string what;
        std::vector<std::string> sources;
        // A reason of system marks a case that must pass; item stays 0 where the failure names no
        // number.
        Reason reason;  // system: not refused
        std::string path;
        std::int64_t item = 0;
    };
    // out is a file but no part; it may stand anywhere among a set's parts, once or twice, without
    // a refusal.
    const std::string out = dir.file("other.bin");
    test::writeFile(out, "no part");
    // For partsOfTwoSets, the path is the first source that belongs to a set other than the first
    // source's set: with copy 1 and then plain 1, the path is plain 1 and the detail is copy 1.
    const Case cases[] = {
        {"a whole set", {plain(1), plain(2), plain(3), plain(4), plain(5)}, Reason::system, {}},
        {"a whole set out of order, which is told apart",
         {plain(2), plain(1), plain(3), plain(4), plain(5)},
         Reason::system,
         {}},
        {"a whole set among other files",
         {out, plain(1), plain(2), plain(3), plain(4), plain(5), out},
         Reason::system,
         {}},
        {"no parts at all", {out, out}, Reason::system, {}},
        {"the folder spelled two ways",
         {plain(1), plain(2), dir.file("sub/../Section3.mvr"), plain(4), plain(5)},
         Reason::system,
         {}},
        {"a Firefox copy whole", {firefox(1), firefox(2), firefox(3)}, Reason::system, {}},
        {"a set and its copy, as a glob over both gives them",
         {copy(1), plain(1), copy(2), plain(2)},
         Reason::partsOfTwoSets,
         plain(1)},
        {"a copy and Firefox's copy", {copy(1), firefox(1)}, Reason::partsOfTwoSets, firefox(1)},
        {"another folder's set", {plain(1), summed(1)}, Reason::partsOfTwoSets, summed(1)},
        {"another prefix",
         {plain(1), dir.file("xSection2.mvr")},
         Reason::partsOfTwoSets,
         dir.file("xSection2.mvr")},
        {"a gap", {plain(1), plain(2), plain(4), plain(5)}, Reason::partSkipped, plain(3), 3},
        {"the last parts left out, as Section?.mvr leaves out 10 on",
         {copy(1), copy(2), copy(3), copy(4), copy(5)},
         Reason::partSkipped,
         copy(6),
         6},
        {"the last part left out, without a checksum file to tell it is the set's",
         {plain(1), plain(2), plain(3), plain(4)},
         Reason::system,
         {}},
        {"part 1 left out",
         {plain(2), plain(3), plain(4), plain(5)},
         Reason::partSkipped,
         plain(1),
         1},
        {"the set's checksum file among its parts, as Section* lists it",
         {dir.file("sums/Section.sha256"), summed(1), summed(2), summed(3)},
         Reason::setFileListed,
         dir.file("sums/Section.sha256")},
        {"its recovery data, a copy's",
         {copy(1), copy(2), dir.file("Section.vol0+1 (1).par2"), copy(3)},
         Reason::setFileListed,
         dir.file("Section.vol0+1 (1).par2")},
        {"another set's checksum file is the user's own",
         {dir.file("sums/Section.sha256"), plain(1), plain(2), plain(3), plain(4), plain(5)},
         Reason::system,
         {}},
        {"a part the checksum file lists and which is not there",
         {summed(1), summed(2), summed(4)},
         Reason::partSkipped,
         dir.file("sums/Section3.mvr"),
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Checked checked = refuseMixedOrSkippingList(c.sources);
        if (c.reason == Reason::system) {
            // The message is streamed only when the expectation fails, so failure() is read only
            // from a Checked that did fail.
            EXPECT_TRUE(checked) << checked.failure().path;
            continue;
        }
        const Failure failure = test::failureOf(checked);
        EXPECT_EQ(failure.reason, c.reason);
        EXPECT_EQ(failure.path, c.path);
        EXPECT_EQ(failure.item, c.item);
        if (c.reason == Reason::partsOfTwoSets) {
            EXPECT_EQ(failure.detail, c.sources.front());
        }
    }
}

// Parts beside a checksum file that lists fewer are another split's leftovers: a list of the
// parts it lists is whole.
TEST_F(ListedSetsTest, TheChecksumFileTellsHowManyPartsTheSetHas) {
    make(summed(3));
    make(summed(5));
    // The checksum file lists 4 parts, so part 5 is a leftover, and a list of parts 1 to 4, now
    // with part 3 present, is whole.
    EXPECT_TRUE(refuseMixedOrSkippingList({summed(1), summed(2), summed(3), summed(4)}));
}

}  // namespace
}  // namespace mervaro

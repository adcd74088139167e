/*
 * Checks refuseDestinationInSet, which takes a destination path and the sources being joined, and
 * either passes or fails with a Failure giving a reason, a path and, for a part, its number. Each
 * test builds files in a temporary folder and runs a table of cases, each under a SCOPED_TRACE of
 * its path so that a broken expectation names its case. Part names are covered first, then the
 * checksum file, then symbolic links, for which the failure names the link's target instead of the
 * link.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Failure.h"
#include "engine/sets/DestinationInSet.h"
#include "tests/engine/ResultValues.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

// A destination named as a part of the sources' set (as split, or a renamed copy), in their
// folder however spelled, is refused: as a part that would be lost where one is there, as a
// part no split made where none is. Any other name is not.
TEST(DestinationInSetTest, APartNameOfTheSourcesSetInTheirFolderIsRefused) {
    test::TempDir dir;
    std::filesystem::create_directory(test::fsPath(dir.file("sub")));
    std::filesystem::create_directory(test::fsPath(dir.file("other")));
    // Part 1 exists in all three spellings, so refusing it gives isAPartOfTheSet, while a part
    // with no file, such as Section9.mvr or Section4 (1).mvr, gives namesAPartOfTheSet.
    for (const char* name : {"Section1.mvr", "Section1 (1).mvr", "Section1(1).mvr"})
        test::writeFile(dir.file(name), "part 1");
    // The sources are parts 2 and 3 only, yet part 1 is refused as a destination though it is not
    // listed, and so is part 9, which no file holds.
    const std::vector<std::string> parts{dir.file("Section2.mvr"), dir.file("Section3.mvr")};
    const std::vector<std::string> copy{dir.file("Section2 (1).mvr"), dir.file("Section3 (1).mvr")};
    const std::vector<std::string> firefox{dir.file("Section2(1).mvr"),
                                           dir.file("Section3(1).mvr")};
    struct Case {
        std::string destination;
        std::vector<std::string> sources;
        std::int64_t part;  // 0: not refused
        Reason reason = Reason::isAPartOfTheSet;
    };
    // The passing cases mark the limits: another folder, another prefix, a leading zero as in
    // Section01, a destination with no number, sources that are not parts, and a destination whose
    // copy mark (spaced, tight or none) or copy number differs from the sources'.
    for (const Case& c :
         {Case{dir.file("Section1.mvr"), parts, 1},
          Case{dir.file("Section9.mvr"), parts, 9, Reason::namesAPartOfTheSet},
          Case{dir.file("sub/../Section1.mvr"), parts, 1},
          Case{dir.file("xSection1.mvr"), parts, 0}, Case{dir.file("other/Section1.mvr"), parts, 0},
          Case{dir.file("Section1.mvr"), {dir.file("a"), dir.file("b")}, 0},
          Case{dir.file("Section1.mvr"), {dir.file("xSection2.mvr")}, 0},
          Case{dir.file("out"), parts, 0}, Case{dir.file("Section01.mvr"), parts, 0},
          Case{dir.file("Section1 (1).mvr"), copy, 1},
          Case{dir.file("sub/../Section4 (1).mvr"), copy, 4, Reason::namesAPartOfTheSet},
          Case{dir.file("Section1.mvr"), copy, 0}, Case{dir.file("Section1 (1).mvr"), parts, 0},
          Case{dir.file("Section1 (2).mvr"), copy, 0},
          Case{dir.file("Section1(1).mvr"), firefox, 1},
          Case{dir.file("Section1(1).mvr"), copy, 0}}) {
        SCOPED_TRACE(c.destination);
        if (c.part == 0) {
            EXPECT_TRUE(refuseDestinationInSet(c.destination, c.sources));
            continue;
        }
        const Failure failure = test::failureOf(refuseDestinationInSet(c.destination, c.sources));
        EXPECT_EQ(failure.reason, c.reason);
        // item is the number the destination names, 4 for Section4 (1).mvr, whether or not the set
        // holds that part.
        EXPECT_EQ(failure.item, c.part);
        // The path is the destination as given: for sub/../Section1.mvr it keeps the sub/..
        // spelling that the check saw through.
        EXPECT_EQ(failure.path, c.destination);
    }
}

// The checksum file of the sources' set is guarded as a part is, there or not: "join
// Section*" puts it first, where the destination goes.
TEST(DestinationInSetTest, TheChecksumFileOfTheSourcesSetIsRefused) {
    test::TempDir dir;
    std::filesystem::create_directory(test::fsPath(dir.file("sub")));
    const std::vector<std::string> parts{dir.file("Section1.mvr"), dir.file("Section2.mvr")};
    const std::vector<std::string> copy{dir.file("Section1 (1).mvr"), dir.file("Section2 (1).mvr")};
    const std::vector<std::string> firefox{dir.file("Section1(1).mvr"),
                                           dir.file("Section2(1).mvr")};
    // Only the plain set's checksum file is written; the copies' checksum files are never created,
    // yet they are refused all the same.
    test::writeFile(dir.file("Section.sha256"), "sums");
    struct Case {
        std::string destination;
        std::vector<std::string> sources;
        bool refused;
    };
    // Each refused name carries the sources' own copy mark; the same name with sources of another
    // mark, in another folder, or with no set behind it, passes.
    for (const Case& c : {Case{dir.file("Section.sha256"), parts, true},
                          Case{dir.file("sub/../Section.sha256"), parts, true},
                          Case{dir.file("Section (1).sha256"), copy, true},
                          Case{dir.file("Section(1).sha256"), firefox, true},
                          Case{dir.file("Section (1).sha256"), parts, false},
                          Case{dir.file("Section.sha256"), copy, false},
                          Case{dir.file("sub/Section.sha256"), parts, false},
                          Case{dir.file("Section.sha256"), {dir.file("a"), dir.file("b")}, false},
                          Case{dir.file("xSection.sha256"), parts, false}}) {
        SCOPED_TRACE(c.destination);
        if (!c.refused) {
            EXPECT_TRUE(refuseDestinationInSet(c.destination, c.sources));
            continue;
        }
        const Failure failure = test::failureOf(refuseDestinationInSet(c.destination, c.sources));
        // A checksum file has no part number, so only the reason and the path are compared.
        EXPECT_EQ(failure.reason, Reason::isAFileOfTheSet);
        EXPECT_EQ(failure.path, c.destination);
    }
}

// A link is refused as what it leads to: a part of the set, listed or not, or its checksum
// file; a link elsewhere is the user's own.
TEST(DestinationInSetTest, ALinkIntoTheSetIsRefusedAsWhatItLeadsTo) {
    test::TempDir dir;
    if (!test::symlinksAvailable()) GTEST_SKIP() << "no symbolic links here";
    for (const char* name : {"Section1.mvr", "Section2.mvr", "Section3.mvr", "Section.sha256", "x"})
        test::writeFile(dir.file(name), name);
    // Part 1 and the checksum file are outside the sources, yet a link to either is refused; only
    // the link to x passes.
    const std::vector<std::string> sources{dir.file("Section2.mvr"), dir.file("Section3.mvr")};
    struct Case {
        std::string target;
        Reason reason;
        std::int64_t item;  // -1: not refused
    };
    for (const Case& c :
         {Case{"Section1.mvr", Reason::isAPartOfTheSet, 1},
          Case{"Section3.mvr", Reason::isAPartOfTheSet, 3},
          Case{"Section.sha256", Reason::isAFileOfTheSet, 0}, Case{"x", Reason::system, -1}}) {
        SCOPED_TRACE(c.target);
        // The link's own name, starting with "link to", names no part, so any refusal must come
        // from where the link leads.
        const std::string link = dir.file("link to " + c.target);
        ASSERT_TRUE(test::makeLink(dir.file(c.target), link));
        if (c.item < 0) {
            EXPECT_TRUE(refuseDestinationInSet(link, sources));
            continue;
        }
        const Failure failure = test::failureOf(refuseDestinationInSet(link, sources));
        EXPECT_EQ(failure.reason, c.reason);
        EXPECT_EQ(failure.item, c.item);
        EXPECT_EQ(failure.path, dir.file(c.target));
    }
}

}  // namespace
}  // namespace mervaro

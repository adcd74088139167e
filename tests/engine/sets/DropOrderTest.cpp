#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/sets/DropOrder.h"
#include "tests/engine/ResultValues.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

TEST(DropOrderTest, PutsTwentyPartsInAFileManagersOrderIntoNumberOrder) {
    std::vector<std::string> numbered;
    for (int number = 1; number <= 20; ++number)
        numbered.push_back("/m/p/Section" + std::to_string(number) + ".mvr");
    std::vector<std::string> dropped = numbered;
    std::sort(dropped.begin(), dropped.end());
    ASSERT_EQ(dropped[1], "/m/p/Section10.mvr") << "as a file manager lists them";
    EXPECT_EQ(inNumberOrder(dropped), numbered);
}

TEST(DropOrderTest, OtherNamesKeepTheirPlacesAndEachPrefixItsOwnPlaces) {
    const std::vector<std::string> dropped = {
        "a.txt",       "x/Section10.mvr", "x/Section2.mvr", "b.txt",          "y/Section3.mvr",
        "Section.mvr", "y/Section1.mvr",  "x/Section1.mvr", "x/Section02.mvr"};
    const std::vector<std::string> expected = {
        "a.txt",       "x/Section1.mvr", "x/Section2.mvr",  "b.txt",          "y/Section1.mvr",
        "Section.mvr", "y/Section3.mvr", "x/Section10.mvr", "x/Section02.mvr"};
    EXPECT_EQ(inNumberOrder(dropped), expected);
}

// A browser's second download of a set, "Section1 (1).mvr", … , is a set of its own: its parts
// take its places, in number order, and no part of the set as split or of another copy.
TEST(DropOrderTest, EachRenamedCopyIsASetOfItsOwn) {
    const std::vector<std::string> dropped = {
        "Section1 (1).mvr", "Section1.mvr",     "Section10 (1).mvr", "Section10.mvr",
        "Section2 (1).mvr", "Section2 (2).mvr", "Section2.mvr",      "Section1 (2).mvr"};
    const std::vector<std::string> expected = {
        "Section1 (1).mvr",  "Section1.mvr",     "Section2 (1).mvr", "Section2.mvr",
        "Section10 (1).mvr", "Section1 (2).mvr", "Section10.mvr",    "Section2 (2).mvr"};
    EXPECT_EQ(inNumberOrder(dropped), expected);
}

// Dropped together, the files come from a folder: a numbered part there that is a link is
// refused, while any other link is the user's to join, as cat would follow it.
TEST(DropOrderTest, RefusesANumberedPartThatIsALinkAndNoOtherLink) {
    test::TempDir dir;
    test::writeFile(dir.file("secret"), "a secret");
    test::writeFile(dir.file("Section1.mvr"), "part");
    if (!test::makeLink("secret", dir.file("Section2.mvr"))) GTEST_SKIP() << "no symbolic links";
    ASSERT_TRUE(test::makeLink("secret", dir.file("notes.txt")));
    const std::vector<std::string> dropped = {dir.file("Section1.mvr"), dir.file("notes.txt"),
                                              dir.file("Section2.mvr")};

    const Failure failure = test::failureOf(refuseLinkedParts(dropped));

    EXPECT_EQ(failure.reason, Reason::partIsLink);
    EXPECT_EQ(failure.item, 2);
    EXPECT_EQ(failure.path, dir.file("Section2.mvr"));
    EXPECT_TRUE(refuseLinkedParts({dir.file("Section1.mvr"), dir.file("notes.txt")}));
}

}  // namespace
}  // namespace mervaro

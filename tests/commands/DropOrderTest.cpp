/*
 * Checks inNumberOrder. It reorders the numbered parts of each prefix into number order inside the
 * slots those parts held, and leaves other names where they were.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/DropOrder.h"

namespace mervaro {
namespace {

TEST(DropOrderTest, PutsTwentyPartsInAFileManagersOrderIntoNumberOrder) {
    std::vector<std::string> numbered;
    for (int number = 1; number <= 20; ++number)
        numbered.push_back("/m/p/Section" + std::to_string(number) + ".mvr");
    std::vector<std::string> dropped = numbered;
    std::sort(dropped.begin(), dropped.end());
    // Sorted as text, Section10 comes right after Section1.
    ASSERT_EQ(dropped[1], "/m/p/Section10.mvr") << "as a file manager lists them";
    EXPECT_EQ(inNumberOrder(dropped), numbered);
}

TEST(DropOrderTest, OtherNamesKeepTheirPlacesAndEachPrefixItsOwnPlaces) {
    // The three x parts numbered without a leading zero refill x's slots as 1, 2, 10, and y's two
    // parts refill y's slots. x/Section02.mvr, Section.mvr and the .txt names keep their places.
    const std::vector<std::string> dropped = {
        "a.txt",       "x/Section10.mvr", "x/Section2.mvr", "b.txt",          "y/Section3.mvr",
        "Section.mvr", "y/Section1.mvr",  "x/Section1.mvr", "x/Section02.mvr"};
    const std::vector<std::string> expected = {
        "a.txt",       "x/Section1.mvr", "x/Section2.mvr",  "b.txt",          "y/Section1.mvr",
        "Section.mvr", "y/Section3.mvr", "x/Section10.mvr", "x/Section02.mvr"};
    EXPECT_EQ(inNumberOrder(dropped), expected);
}

}  // namespace
}  // namespace mervaro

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
// folder however spelled, is refused, there or not; any other name is not.
TEST(DestinationInSetTest, APartNameOfTheSourcesSetInTheirFolderIsRefused) {
    test::TempDir dir;
    std::filesystem::create_directory(test::fsPath(dir.file("sub")));
    std::filesystem::create_directory(test::fsPath(dir.file("other")));
    const std::vector<std::string> parts{dir.file("Section2.mvr"), dir.file("Section3.mvr")};
    const std::vector<std::string> copy{dir.file("Section2 (1).mvr"), dir.file("Section3 (1).mvr")};
    struct Case {
        std::string destination;
        std::vector<std::string> sources;
        std::int64_t part;  // 0: not refused
    };
    for (const Case& c :
         {Case{dir.file("Section1.mvr"), parts, 1}, Case{dir.file("Section9.mvr"), parts, 9},
          Case{dir.file("sub/../Section1.mvr"), parts, 1},
          Case{dir.file("xSection1.mvr"), parts, 0}, Case{dir.file("other/Section1.mvr"), parts, 0},
          Case{dir.file("Section1.mvr"), {dir.file("a"), dir.file("b")}, 0},
          Case{dir.file("Section1.mvr"), {dir.file("xSection2.mvr")}, 0},
          Case{dir.file("out"), parts, 0}, Case{dir.file("Section01.mvr"), parts, 0},
          Case{dir.file("Section1 (1).mvr"), copy, 1},
          Case{dir.file("sub/../Section4 (1).mvr"), copy, 4},
          Case{dir.file("Section1.mvr"), copy, 0}, Case{dir.file("Section1 (1).mvr"), parts, 0},
          Case{dir.file("Section1 (2).mvr"), copy, 0}}) {
        SCOPED_TRACE(c.destination);
        if (c.part == 0) {
            EXPECT_TRUE(refuseDestinationInSet(c.destination, c.sources));
            continue;
        }
        const Failure failure = test::failureOf(refuseDestinationInSet(c.destination, c.sources));
        EXPECT_EQ(failure.reason, Reason::isAPartOfTheSet);
        EXPECT_EQ(failure.item, c.part);
        EXPECT_EQ(failure.path, c.destination);
    }
}

}  // namespace
}  // namespace mervaro

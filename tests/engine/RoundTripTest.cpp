/*
 * Checks that splitting a patterned source into 1024-byte parts and joining the parts in numbered
 * order gives back the same bytes, for sizes on either side of part boundaries. Each size gets its
 * own temporary folder. Both commands share one recorder, whose log is not checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/JoinCommand.h"
#include "engine/SplitCommand.h"
#include "tests/engine/RecordingProgress.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

class RoundTripTest : public ::testing::TestWithParam<std::int64_t> {};

TEST_P(RoundTripTest, JoiningThePartsInOrderGivesTheSourceBack) {
    const std::int64_t size = GetParam();
    test::TempDir dir;
    std::filesystem::create_directory(dir.file("parts"));
    const std::string content = test::patternBytes(size, static_cast<unsigned>(size));
    test::writeFile(dir.file("source"), content);

    test::RecordingProgress progress;
    // The trailing slash puts the parts inside the folder as parts/Section1.mvr; without it the
    // split writes partsSection1.mvr beside the folder.
    const SplitRequest splitting{dir.file("source"), dir.file("parts") + "/", 1024};
    ASSERT_TRUE(std::holds_alternative<Done>(split(splitting, progress)));

    JoinRequest joining{dir.file("joined"), {}};
    // Collects parts from Section1.mvr upward until the first number with no file. For example,
    // 2049 bytes gives three parts of 1024, 1024 and 1 bytes.
    for (int n = 1;
         std::filesystem::exists(splitting.partPrefix + "Section" + std::to_string(n) + ".mvr");
         ++n)
        joining.sources.push_back(splitting.partPrefix + "Section" + std::to_string(n) + ".mvr");
    // A join needs two files: a single part is joined with an empty file.
    if (joining.sources.size() == 1) {
        // Sizes 0, 1, 1023 and 1024 take this path. The empty file adds no bytes, so the joined
        // file still equals the source.
        test::writeFile(dir.file("empty"), "");
        joining.sources.push_back(dir.file("empty"));
    }
    ASSERT_TRUE(std::holds_alternative<Done>(join(joining, progress)));

    EXPECT_EQ(test::readFile(joining.destination), content);
}

// Each group sits one byte short of, exactly at and one past 1024, 2048 and 65536 bytes, and 3077
// bytes gives a fourth part of 5 bytes.
INSTANTIATE_TEST_SUITE_P(SizesAroundPartBoundaries, RoundTripTest,
                         ::testing::Values(0, 1, 1023, 1024, 1025, 2047, 2048, 2049, 3 * 1024 + 5,
                                           64 * 1024 - 1, 64 * 1024, 64 * 1024 + 1));

}  // namespace
}  // namespace mervaro

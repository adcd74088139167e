#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/JoinCommand.h"
#include "engine/SplitCommand.h"
#include "tests/engine/Places.h"
#include "tests/engine/RecordingProgress.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

using test::Place;
using test::TempDir;

using test::kMiB;
constexpr std::int64_t kData = 64 * 1024;
// Room for blocks that the file system rounds each piece of data up to, and its metadata.
constexpr std::int64_t kSlack = 256 * 1024;

class HolesTest : public ::testing::TestWithParam<Place> {};

// Two pieces of data in 6 MiB of holes: parts of 1 MiB, most of them holes only, some
// ending in one, and a join of them take no more room than the data.
TEST_P(HolesTest, SplitAndJoinKeepTheSourcesHoles) {
    const Place& place = GetParam();
    if (!place.base.empty() && !std::filesystem::is_directory(place.base))
        GTEST_SKIP() << place.base << " is not there";
    const auto dir =
        place.base.empty() ? std::make_unique<TempDir>() : std::make_unique<TempDir>(place.base);
    const std::string source = dir->file("sparse");
    const std::int64_t size = 6 * kMiB + 100;
    test::makeSparseFile(source, size);
    test::writeAt(source, 0, test::patternBytes(kData, 3));
    test::writeAt(source, 3 * kMiB + 10, test::patternBytes(kData, 4));
    if (test::allocatedBytes(source) > 2 * kData + kSlack)
        GTEST_SKIP() << "this file system keeps no holes";

    std::filesystem::create_directory(dir->file("parts"));
    test::RecordingProgress progress;
    const SplitRequest splitting{source, dir->file("parts") + "/", kMiB};
    ASSERT_TRUE(std::holds_alternative<Done>(split(splitting, progress)));

    JoinRequest joining{dir->file("joined"), {}};
    std::int64_t allocated = 0;
    for (int n = 1; n <= 7; ++n) {
        const std::string part = splitting.partPrefix + "Section" + std::to_string(n) + ".mvr";
        joining.sources.push_back(part);
        allocated += test::allocatedBytes(part);
        EXPECT_EQ(std::filesystem::file_size(part), n < 7 ? kMiB : 100) << part;
    }
    EXPECT_LE(allocated, 2 * kData + kSlack);

    ASSERT_TRUE(std::holds_alternative<Done>(join(joining, progress)));
    EXPECT_EQ(test::readFile(joining.destination), test::readFile(source));
    EXPECT_LE(test::allocatedBytes(joining.destination), 2 * kData + kSlack);
}

INSTANTIATE_TEST_SUITE_P(Places, HolesTest,
                         ::testing::Values(test::kTemporaryFolder, test::kMemory),
                         [](const auto& tested) { return tested.param.name; });

}  // namespace
}  // namespace mervaro

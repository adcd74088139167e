/*
 * Splits a patterned source of each size into 1 KB parts in a subfolder, joins the parts found in
 * number order, and expects the original bytes back. The sizes sit at, just below and just above
 * multiples of 1024, and around 64 KiB.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RecordingPage.h"
#include "tests/support/TestFiles.h"
#include "commands/JoinCommand.h"
#include "commands/SplitCommand.h"

namespace mervaro {
namespace {

class RoundTripTest : public ::testing::TestWithParam<std::int64_t> {};

TEST_P(RoundTripTest, JoiningThePartsInOrderGivesTheSourceBack) {
    const std::int64_t size = GetParam();
    test::TempDir dir;
    std::filesystem::create_directory(dir.file("parts"));
    // Seeding the pattern with the size gives each case different bytes.
    const std::string content = test::patternBytes(size, static_cast<unsigned>(size));
    test::writeFile(dir.file("source"), content);

    test::RecordingPage page;
    page.source = dir.file("source");
    // Part names are appended to the folder text as it is, so the trailing separator keeps them
    // inside parts.
    page.folder = dir.file("parts") + "/";
    page.partSize = "1";
    ASSERT_FALSE(SplitCommand().run(page));

    page.destination = dir.file("joined");
    for (int n = 1; std::filesystem::exists(page.folder + "Section" + std::to_string(n) + ".mvr");
         ++n)
        page.sources.push_back(page.folder + "Section" + std::to_string(n) + ".mvr");
    // A join needs two files: a single part is joined with an empty file.
    if (page.sources.size() == 1) {
        // Sources of 1024 bytes or fewer, 0 included, yield a single part.
        test::writeFile(dir.file("empty"), "");
        page.sources.push_back(dir.file("empty"));
    }
    ASSERT_FALSE(JoinCommand().run(page));

    EXPECT_EQ(test::readFile(page.destination), content);
}

INSTANTIATE_TEST_SUITE_P(SizesAroundPartBoundaries, RoundTripTest,
                         ::testing::Values(0, 1, 1023, 1024, 1025, 2047, 2048, 2049, 3 * 1024 + 5,
                                           64 * 1024 - 1, 64 * 1024, 64 * 1024 + 1));

}  // namespace
}  // namespace mervaro

/*
 * Tests the recovery side of split: the PAR2 set it writes next to the parts, the plan that sizes
 * that set, the names of its files, and the clearing of an earlier split's recovery files. The
 * main test splits a patterned source, reads the set back with readRecoverySet and checks its
 * shape. When the par2 command is installed, par2 then verifies the set, some parts are deleted,
 * and par2 repairs them before the joined parts are compared with the source. The other tests call
 * recoveryPlan and the name functions directly, or run split on prepared folders and check which
 * files remain.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/SplitCommand.h"
#include "engine/recovery/RecoveryFileNames.h"
#include "engine/recovery/RecoveryPlan.h"
#include "engine/recovery/RecoverySet.h"
#include "tests/engine/RecordingProgress.h"
#include "tests/engine/ResultValues.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

bool par2Installed() { return std::system("par2 --version >/dev/null 2>&1") == 0; }

// par2's exit status for a command run in folder.
int par2In(const test::TempDir& folder, const std::string& arguments) {
    // The folder path is single-quoted for the shell and par2's output is discarded, so only the
    // exit status reports the result.
    const std::string command =
        "cd '" + folder.path().string() + "' && par2 " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str());
}

std::vector<std::string> recoveryFilesIn(const test::TempDir& folder) {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        if (isRecoveryFileName(entry.path().filename().string(), ""))
            paths.push_back(entry.path().string());
    // Sorted so the list is the same on every run, whatever order the directory yields.
    std::sort(paths.begin(), paths.end());
    return paths;
}

struct SetCase {
    const char* what;
    std::int64_t sourceSize;
    std::int64_t partSize;
    // As the plan tests show, this is a number of parts to rebuild, or a percentage of the parts
    // when the flag is true.
    RecoveryAmount amount;
    // The parts deleted before the repair, from 1.
    std::vector<int> lost;
};

class RecoveredSetTest : public testing::TestWithParam<SetCase> {};

// What the split writes describes its parts, par2 accepts it, and par2 rebuilds lost parts
// from it byte for byte.
TEST_P(RecoveredSetTest, Par2VerifiesAndRepairsWhatTheSplitWrote) {
    const SetCase& c = GetParam();
    test::TempDir folder;
    const std::string content = test::patternBytes(c.sourceSize);
    test::TempDir sourceFolder;
    test::writeFile(sourceFolder.file("source.bin"), content);
    test::RecordingProgress progress;
    const SplitRequest request{.source = sourceFolder.file("source.bin"),
                               .partPrefix = folder.prefix(),
                               .partSize = c.partSize,
                               .recovery = c.amount};
    const Outcome outcome = split(request, progress);
    ASSERT_TRUE(std::holds_alternative<Done>(outcome));
    const std::int64_t parts = std::get<Done>(outcome).count;

    const RecoverySet set = test::valueOf(readRecoverySet(recoveryFilesIn(folder)));
    ASSERT_EQ(set.files.size(), static_cast<std::size_t>(parts));
    // Slices are kept to a multiple of 4; for example, 1001-byte parts get 1004-byte slices in the
    // plan tests.
    EXPECT_EQ(set.sliceSize % 4, 0u);
    for (const RecoveryFile& file : set.files)
        EXPECT_EQ(file.length, std::filesystem::file_size(folder.file(file.name))) << file.name;
    // Each case loses exactly as many parts as its amount covers (10% of 30 parts is 3), so the
    // set must hold that many parts' worth of slices.
    EXPECT_EQ(set.recoverySlices.size(), c.lost.size() * (set.files[0].slices.size()));

    // Everything above runs without par2, and only the verify and repair below need it.
    if (!par2Installed()) GTEST_SKIP() << "the par2 command is not installed to judge the set";
    EXPECT_EQ(par2In(folder, "verify -q Section.par2"), 0);
    for (const int number : c.lost)
        std::filesystem::remove(folder.file("Section" + std::to_string(number) + ".mvr"));
    ASSERT_EQ(par2In(folder, "repair -q Section.par2"), 0);
    std::string joined;
    for (std::int64_t number = 1; number <= parts; ++number)
        joined += test::readFile(folder.file("Section" + std::to_string(number) + ".mvr"));
    EXPECT_EQ(joined, content);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecoveredSetTest,
    testing::Values(
        SetCase{"OnePart", 3000, 4096, {1, false}, {1}},
        SetCase{"ShortLastPart", 10000, 4096, {2, false}, {1, 3}},
        SetCase{"PartsOfAMultipleOf4", 12288, 1024, {2, false}, {2, 12}},
        SetCase{"PartsOfAnOddSize", 10001, 1001, {1, false}, {11}},
        SetCase{"PartsOfAnEvenSizeNotAMultipleOf4", 4000, 1002, {2, false}, {1, 4}},
        SetCase{"TenOfThirtyPartsLost", 30000, 1000, {10, false}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 30}},
        SetCase{"TenPercentOfThirtyParts", 30000, 1000, {10, true}, {5, 17, 30}}),
    [](const testing::TestParamInfo<SetCase>& param) { return param.param.what; });

TEST(RecoveryPlanTest, EachPartIsOneSliceWhereItsSizeAllows) {
    // A 64 MiB part fits in one slice, so two parts to rebuild take two recovery slices.
    const RecoveryPlan fours = *recoveryPlan(1 << 30, 64 << 20, 16, {2, false});
    EXPECT_EQ(fours.sliceSize, std::uint64_t{64} << 20);
    EXPECT_EQ(fours.slicesPerPart, 1u);
    EXPECT_EQ(fours.recoverySlices(), 2u);
    const RecoveryPlan odd = *recoveryPlan(10001, 1001, 10, {1, false});
    // 1001 rounds up to the next multiple of 4, and the shorter last part still takes one slice.
    EXPECT_EQ(odd.sliceSize, 1004u);
    EXPECT_EQ(odd.sliceCount(9), 1u);
    const RecoveryPlan small = *recoveryPlan(10, 4096, 1, {1, false});
    // A single 10-byte part gets a 12-byte slice, so the size follows the bytes present and not
    // the 4096-byte part size.
    EXPECT_EQ(small.sliceSize, 12u);
    // A part larger than a slice may be is cut into whole shares.
    const RecoveryPlan large =
        *recoveryPlan(std::int64_t{6} << 30, std::int64_t{3} << 30, 2, {1, false});
    // Each 3 GiB part becomes three slices of the largest size, so one part to rebuild takes three
    // recovery slices.
    EXPECT_EQ(large.sliceSize, kMostSliceSize);
    EXPECT_EQ(large.slicesPerPart, 3u);
    EXPECT_EQ(large.recoverySlices(), 3u);
}

TEST(RecoveryPlanTest, ThePartsToRebuildAreRoundedUpAndHeldToTheParts) {
    // With the percent flag, 10% of 30 is 3, 10% of 7 (0.7) rounds up to 1, and 5% of 1024 (51.2)
    // rounds up to 52; without the flag, 5 parts are held to the 3 that exist.
    EXPECT_EQ(recoveryPlan(30000, 1000, 30, {10, true})->recoveryParts, 3u);
    EXPECT_EQ(recoveryPlan(7000, 1000, 7, {10, true})->recoveryParts, 1u);
    EXPECT_EQ(recoveryPlan(1024000, 1000, 1024, {5, true})->recoveryParts, 52u);
    EXPECT_EQ(recoveryPlan(3000, 1000, 3, {5, false})->recoveryParts, 3u);
}

TEST(RecoveryPlanTest, MorePartsThanTheFormatCoversHaveNone) {
    // 32768 parts is the most a set may have, and one more gives no plan.
    EXPECT_TRUE(recoveryPlan(32768, 1, 32768, {1, false}));
    EXPECT_FALSE(recoveryPlan(32769, 1, 32769, {1, false}));
}

TEST(RecoveryFileNamesTest, VolumesArePaddedAsPar2PadsThem) {
    // The number after vol is zero-padded to the digit count of the fourth argument: 1 becomes 01
    // beside 12, and 50 becomes 050 beside 100.
    EXPECT_EQ(recoveryVolumeName("p/", 0, 1, 2, 1), "p/Section.vol0+1.par2");
    EXPECT_EQ(recoveryVolumeName("p/", 11, 1, 12, 1), "p/Section.vol11+1.par2");
    EXPECT_EQ(recoveryVolumeName("p/", 1, 1, 12, 1), "p/Section.vol01+1.par2");
    EXPECT_EQ(recoveryVolumeName("", 50, 50, 100, 50), "Section.vol050+50.par2");
    // The index name appends Section.par2 to the prefix exactly as given, with no separator.
    EXPECT_EQ(recoveryIndexName("p/x"), "p/xSection.par2");
}

TEST(RecoveryFileNamesTest, OnlyTheSetsIndexAndVolumesAreItsRecoveryFiles) {
    // Only the exact prefix followed by Section.par2 or Section.vol<digits>+<digits>.par2 counts,
    // so other prefixes, missing digits and extra suffixes are rejected.
    for (const char* name : {"xSection.par2", "xSection.vol0+1.par2", "xSection.vol012+16.par2"})
        EXPECT_TRUE(isRecoveryFileName(name, "x")) << name;
    for (const char* name :
         {"Section.par2", "ySection.par2", "xSection.vol.par2", "xSection.vol1.par2",
          "xSection.vol+1.par2", "xSection.vol1+.par2", "xSection.vola+1.par2", "xSection.par2.bak",
          "xSection1.mvr", "xSection.sha256", "xSection (1).par2"})
        EXPECT_FALSE(isRecoveryFileName(name, "x")) << name;
}

// Recovery data of an earlier split would rebuild the new parts into the old bytes: a split
// into its prefix removes it, with recovery data of its own or without, and leaves other
// files alone.
TEST(SplitRecoveryTest, AnEarlierSplitsRecoveryDataGoesBeforeTheFirstPart) {
    // The old files must go in both runs, with recovery requested and without.
    for (const bool recovery : {false, true}) {
        test::TempDir folder;
        test::TempDir sourceFolder;
        test::writeFile(sourceFolder.file("source.bin"), test::patternBytes(5000));
        // Recovery files of an earlier, larger set, including a volume the new split never writes.
        for (const char* old : {"Section.par2", "Section.vol0+1.par2", "Section.vol07+10.par2"})
            test::writeFile(folder.file(old), "old");
        // Names that only look like recovery files, which must survive the split.
        for (const char* other : {"Other.par2", "Section.vol.par2", "notes.txt"})
            test::writeFile(folder.file(other), "mine");
        test::RecordingProgress progress;
        SplitRequest request{.source = sourceFolder.file("source.bin"),
                             .partPrefix = folder.prefix(),
                             .partSize = 2048};
        if (recovery) request.recovery = RecoveryAmount{1, false};
        ASSERT_TRUE(std::holds_alternative<Done>(split(request, progress)));
        EXPECT_FALSE(std::filesystem::exists(folder.file("Section.vol07+10.par2")));
        // Without recovery every old file is gone; with it, the new set writes its own index and
        // first volume, so the index must no longer read old.
        EXPECT_EQ(std::filesystem::exists(folder.file("Section.vol0+1.par2")), recovery);
        EXPECT_EQ(std::filesystem::exists(folder.file("Section.par2")), recovery);
        if (recovery) {
            EXPECT_NE(test::readFile(folder.file("Section.par2")), "old");
        }
        for (const char* other : {"Other.par2", "Section.vol.par2", "notes.txt"})
            EXPECT_EQ(test::readFile(folder.file(other)), "mine") << other;
    }
}

TEST(SplitRecoveryTest, AnEmptySourceGetsNoRecoveryData) {
    test::TempDir folder;
    // Keeping the source in the parts' folder is harmless, since recoveryFilesIn looks only at
    // recovery names.
    test::writeFile(folder.file("source.bin"), "");
    test::writeFile(folder.file("Section.par2"), "old");
    test::RecordingProgress progress;
    const SplitRequest request{.source = folder.file("source.bin"),
                               .partPrefix = folder.prefix(),
                               .partSize = 2048,
                               .recovery = RecoveryAmount{1, false}};
    ASSERT_TRUE(std::holds_alternative<Done>(split(request, progress)));
    // The stale Section.par2 is removed as well, even though no new set is written.
    EXPECT_TRUE(recoveryFilesIn(folder).empty());
}

TEST(SplitRecoveryTest, MorePartsThanTheFormatCoversAreRefusedBeforeAnyPart) {
    test::TempDir folder;
    // 32769 one-byte parts, one more than a set may cover.
    test::writeFile(folder.file("source.bin"), test::patternBytes(32769));
    test::RecordingProgress progress;
    const SplitRequest request{.source = folder.file("source.bin"),
                               .partPrefix = folder.prefix(),
                               .partSize = 1,
                               .recovery = RecoveryAmount{1, false}};
    const Outcome outcome = split(request, progress);
    ASSERT_TRUE(std::holds_alternative<Failure>(outcome));
    EXPECT_EQ(std::get<Failure>(outcome).reason, Reason::recoveryTooManyParts);
    // item carries the limit, 32768.
    EXPECT_EQ(std::get<Failure>(outcome).item, 32768);
    // The refusal comes before any part is written.
    EXPECT_FALSE(std::filesystem::exists(folder.file("Section1.mvr")));
}

}  // namespace
}  // namespace mervaro

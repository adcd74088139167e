#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "ChildProcess_posix.h"
#include "CliFixture.h"
#include "CliRun.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

using test::CliRun;
using test::runCli;

constexpr int kParts = 8;

// Every file of a folder and its bytes.
std::map<std::string, std::string> folderContent(const std::string& folder) {
    std::map<std::string, std::string> content;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        content[entry.path().filename().string()] = test::readFile(entry.path().string());
    return content;
}

void invertByte(const std::string& path, std::size_t offset) {
    std::string bytes = test::readFile(path);
    bytes[offset] = static_cast<char>(~bytes[offset]);
    test::writeFile(path, bytes);
}

// The 150 KiB source cut into 8 parts of 20 KiB (the last of 10 KiB), with recovery data that
// Debian's par2 made over them.
class RepairTest : public test::CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        if (IsSkipped()) return;
        splitSource("20");
        for (int number = 1; number <= kParts; ++number)
            original_[number] = test::readFile(part(number));
    }

    // par2 create over the parts, slices of sliceSize bytes, count recovery slices.
    void makeRecoveryData(int sliceSize, int count) {
        std::vector<std::string> arguments{"/usr/bin/par2",
                                           "create",
                                           "-q",
                                           "-q",
                                           "-s" + std::to_string(sliceSize),
                                           "-c" + std::to_string(count),
                                           "-B" + dir.file("parts"),
                                           dir.file("parts/Section.par2")};
        for (int number = 1; number <= kParts; ++number) arguments.push_back(part(number));
        test::Child par2(arguments, dir.file("par2.err"));
        ASSERT_EQ(par2.wait(), 0) << test::readFile(dir.file("par2.err"));
    }

    CliRun repair(const std::string& named) const { return runCli(dir, {"repair", named}); }

    std::map<int, std::string> original_;
};

struct Loss {
    const char* name;
    int sliceSize;
    int recoverySlices;
    std::vector<int> missing;
    std::vector<int> damaged;
};

void PrintTo(const Loss& loss, std::ostream* out) { *out << loss.name; }

class RepairLossTest : public RepairTest, public testing::WithParamInterface<Loss> {};

// Parts of one slice each and of five: a damaged part loses only the slices its bad bytes are
// in, so three damaged parts and a missing one take 8 of 10 recovery slices of 4 KiB.
INSTANTIATE_TEST_SUITE_P(
    Losses, RepairLossTest,
    testing::Values(Loss{"OneMissing", 20480, 3, {3}, {}},
                    Loss{"ShortLastMissing", 20480, 3, {8}, {}},
                    Loss{"OneDamaged", 20480, 3, {}, {2}},
                    Loss{"AsManyAsThereAreRecoverySlices", 20480, 3, {1, 8}, {5}},
                    Loss{"DamagedPartsKeepTheirIntactSlices", 4096, 10, {6}, {2, 3, 4}}),
    [](const testing::TestParamInfo<Loss>& given) { return given.param.name; });

TEST_P(RepairLossTest, RebuildsEachLostPartAndNamesIt) {
    const Loss& loss = GetParam();
    makeRecoveryData(loss.sliceSize, loss.recoverySlices);
    for (const int number : loss.missing) std::filesystem::remove(part(number));
    for (const int number : loss.damaged) invertByte(part(number), 5000);
    const auto before = folderContent(dir.file("parts"));

    const CliRun run = repair(dir.file("parts/"));
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<int> lost = loss.missing;
    lost.insert(lost.end(), loss.damaged.begin(), loss.damaged.end());
    for (const int number : lost)
        EXPECT_NE(
            run.err.find("Rebuilt part " + std::to_string(number) + " '" + part(number) + "'\n"),
            std::string::npos)
            << run.err;
    for (int number = 1; number <= kParts; ++number)
        EXPECT_TRUE(test::readFile(part(number)) == original_[number]) << "part " << number;
    // Nothing else changed and no temporary is left.
    auto after = folderContent(dir.file("parts"));
    EXPECT_EQ(after.size(), before.size() + loss.missing.size());
}

// The recovery data the split writes itself: a lost first part and a damaged short last one
// come back, and par2 finds the set whole afterwards.
TEST_F(RepairTest, RebuildsFromTheRecoveryDataTheSplitWrote) {
    const std::string prefix = dir.file("parts/");
    const CliRun split =
        runCli(dir, {"split", "-q", "--recovery=2", dir.file("source"), prefix, "20"});
    ASSERT_EQ(split.status, 0) << split.err;
    std::filesystem::remove(part(1));
    invertByte(part(8), 10000);

    const CliRun run = repair(prefix);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "Rebuilt part 1 '" + part(1) + "'\nRebuilt part 8 '" + part(8) + "'\n");
    for (int number = 1; number <= kParts; ++number)
        EXPECT_TRUE(test::readFile(part(number)) == original_[number]) << "part " << number;
    test::Child verify({"/usr/bin/par2", "verify", "-q", "-q", "-B" + dir.file("parts"),
                        dir.file("parts/Section.par2")},
                       dir.file("par2.err"));
    EXPECT_EQ(verify.wait(), 0) << test::readFile(dir.file("par2.err"));
}

TEST_F(RepairTest, MoreLostThanTheDataRebuildsChangesNothing) {
    makeRecoveryData(20480, 3);
    for (const int number : {1, 2, 7}) std::filesystem::remove(part(number));
    invertByte(part(4), 0);
    const auto before = folderContent(dir.file("parts"));

    const CliRun run = repair(dir.file("parts/"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "mervaro-cli: 4 part(s) missing or damaged; the recovery data can rebuild at most "
              "3\n");
    EXPECT_EQ(folderContent(dir.file("parts")), before);
}

TEST_F(RepairTest, AWholeSetIsLeftAsItIs) {
    makeRecoveryData(20480, 2);
    const auto before = folderContent(dir.file("parts"));
    const CliRun run = repair(dir.file("parts/"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "Every file the recovery data describes is whole: nothing to rebuild\n");
    EXPECT_EQ(folderContent(dir.file("parts")), before);
}

TEST_F(RepairTest, WithoutRecoveryDataTheInputIsRefused) {
    std::filesystem::remove(part(2));
    const CliRun run = repair(dir.file("parts/"));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("mervaro-cli: "), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(part(2)));
}

// A part that is a link could have the repair read, or write, a file outside the set's folder:
// it is refused, and nothing is written.
TEST_F(RepairTest, APartThatIsALinkIsRefusedAndNothingIsWritten) {
    makeRecoveryData(20480, 2);
    const std::string outside = dir.file("outside");
    test::writeFile(outside, "not a part");
    std::filesystem::remove(part(2));
    ASSERT_TRUE(test::makeLink(outside, part(2)));
    std::filesystem::remove(part(5));
    const auto before = folderContent(dir.file("parts"));

    const CliRun run = repair(dir.file("parts/"));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "mervaro-cli: part 2 '" + part(2) +
                           "' is a link to another file: a set is joined only from files of its "
                           "own\n");
    EXPECT_EQ(test::readFile(outside), "not a part");
    EXPECT_EQ(folderContent(dir.file("parts")), before);
}

// A browser's second copy of the set, every file renamed "NAME (1).EXT", named by one of its
// parts: its lost part is rebuilt under the copy's name, and the set as split is let be.
TEST_F(RepairTest, ARenamedCopyIsRepairedUnderItsOwnNames) {
    makeRecoveryData(20480, 2);
    const std::string folder = dir.file("parts/");
    for (const auto& [name, bytes] : folderContent(folder)) {
        const std::size_t extension = name.rfind('.');
        test::writeFile(folder + name.substr(0, extension) + " (1)" + name.substr(extension),
                        bytes);
    }
    const std::string copyPart3 = folder + "Section3 (1).mvr";
    std::filesystem::remove(copyPart3);
    std::filesystem::remove(part(5));

    const CliRun run = repair(folder + "Section2 (1).mvr");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "Rebuilt part 3 '" + copyPart3 + "'\n");
    EXPECT_TRUE(test::readFile(copyPart3) == original_[3]);
    EXPECT_FALSE(std::filesystem::exists(part(5))) << "the set as split is another set";
}

// check names what is lost, as ever, and then whether the recovery data beside the set can
// rebuild it, with the command that does.
TEST_F(RepairTest, CheckSaysWhetherTheRecoveryDataCanRebuildWhatIsLost) {
    const std::string prefix = dir.file("parts/");
    ASSERT_EQ(runCli(dir, {"split", "-q", "--checksums", dir.file("source"), prefix, "20"}).status,
              0);
    makeRecoveryData(20480, 1);
    std::filesystem::remove(part(3));

    CliRun run = runCli(dir, {"check", prefix});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "part 3 '" + part(3) +
                           "' is missing\nthe recovery data can rebuild what is lost: mervaro-cli "
                           "repair '" +
                           prefix + "'\n");

    std::filesystem::remove(part(6));
    run = runCli(dir, {"check", prefix});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "part 3 '" + part(3) + "' is missing\npart 6 '" + part(6) +
                           "' is missing\n2 file(s) lost; the recovery data can rebuild at most "
                           "1\n");
}

// A join of the set by its prefix rebuilds a missing and a damaged part beside the joined
// file, joins the whole, and leaves the parts' folder as it found it.
TEST_F(RepairTest, AJoinByPrefixRebuildsWhatIsLostOnItsWay) {
    makeRecoveryData(20480, 2);
    std::filesystem::remove(part(4));
    invertByte(part(7), 20000);
    const auto before = folderContent(dir.file("parts"));

    const CliRun run = runCli(dir, {"join", joined(), "--parts", dir.file("parts/")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "Rebuilt part 4 '" + part(4) + "'\nRebuilt part 7 '" + part(7) +
                           "'\nJoined the files into " + joined() + "\n");
    EXPECT_TRUE(test::readFile(joined()) == test::readFile(dir.file("source")));
    EXPECT_EQ(folderContent(dir.file("parts")), before);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find("Section"), std::string::npos)
            << "a rebuilt part is left beside the joined file: " << entry.path();
}

TEST_F(RepairTest, AJoinByPrefixSaysHowManyAreLostWhereTheyCannotAllBeRebuilt) {
    makeRecoveryData(20480, 1);
    std::filesystem::remove(part(2));
    std::filesystem::remove(part(3));

    const CliRun run = runCli(dir, {"join", joined(), "--parts", dir.file("parts/")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "mervaro-cli: 2 part(s) missing or damaged; the recovery data can rebuild at most "
              "1\n");
    EXPECT_FALSE(std::filesystem::exists(joined()));
}

}  // namespace
}  // namespace mervaro

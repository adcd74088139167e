#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CliFixture.h"
#include "CliRun.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

using test::CliRun;
using test::runCli;

// The 150 KiB source cut into 8 parts of 20 KiB with recovery data for two of them, as the
// split writes it on every system.
class SplitRecoveryRepairTest : public test::CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        if (IsSkipped()) return;
        const CliRun split = runCli(
            dir, {"split", "-q", "--recovery=2", dir.file("source"), dir.file("parts/"), "20"});
        ASSERT_EQ(split.status, 0) << split.err;
        for (const int number : {3, 5}) lost_ += test::readFile(part(number));
        std::filesystem::remove(test::fsPath(part(3)));
        std::string damaged = test::readFile(part(5));
        damaged[100] = static_cast<char>(~damaged[100]);
        test::writeFile(part(5), damaged);
    }

    std::string lost_;
};

TEST_F(SplitRecoveryRepairTest, RepairPutsTheLostPartsBackInTheirPlaces) {
    const CliRun run = runCli(dir, {"repair", dir.file("parts/")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "Rebuilt part 3 '" + part(3) + "'\nRebuilt part 5 '" + part(5) + "'\n");
    EXPECT_TRUE(test::readFile(part(3)) + test::readFile(part(5)) == lost_);
}

TEST_F(SplitRecoveryRepairTest, AJoinByPrefixRebuildsThemOnItsWayAndLeavesTheFolder) {
    const CliRun run = runCli(dir, {"join", "-q", joined(), "--parts", dir.file("parts/")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(test::readFile(joined()) == test::readFile(dir.file("source")));
    EXPECT_FALSE(std::filesystem::exists(test::fsPath(part(3))));
}

// Without a checksum file, check holds the parts to the recovery data: each part that does not
// match it named, and the command that rebuilds them; once repaired, the set is whole.
TEST_F(SplitRecoveryRepairTest, CheckHoldsASetWithoutChecksumFileToItsRecoveryData) {
    const CliRun lost = runCli(dir, {"check", dir.file("parts/")});
    EXPECT_EQ(lost.status, 1) << lost.err;
    EXPECT_EQ(lost.out, "part 3 '" + part(3) + "' is missing\npart 5 '" + part(5) +
                            "' does not match the recovery data\nthe recovery data can rebuild "
                            "what is lost: mervaro-cli repair '" +
                            dir.file("parts/") + "'\n");
    ASSERT_EQ(runCli(dir, {"repair", "-q", dir.file("parts/")}).status, 0);
    const CliRun whole = runCli(dir, {"check", dir.file("parts/")});
    EXPECT_EQ(whole.status, 0) << whole.err;
    EXPECT_EQ(whole.out, "every file the recovery data describes is whole\n");
}

}  // namespace
}  // namespace mervaro

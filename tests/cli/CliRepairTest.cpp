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

}  // namespace
}  // namespace mervaro

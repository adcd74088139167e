// A second set received beside the first and renamed by a browser: "Section1 (1).mvr", …,
// "Section (1).sha256", beside another set as split.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CliFixture.h"
#include "CliRun.h"
#include "engine/sets/PartName.h"
#include "tests/support/PartSets.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

using test::CliRun;
using test::runCli;

// The source in 13 parts of 1 KB with its checksum file, received as copy (1); beside it
// "other" in 3 parts, as split.
class RenamedCopyCliTest : public test::CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        if (IsSkipped()) return;
        test::writeFile(dir.file("source"), test::patternBytes(12 * 1024 + 7));
        ASSERT_EQ(
            runCli(dir, {"split", "-q", "--checksums", dir.file("source"), prefix(), "1"}).status,
            0);
        test::receiveAsCopy(prefix(), 13, 1);
        test::writeFile(dir.file("other"), test::patternBytes(3 * 1024, 2));
        ASSERT_EQ(
            runCli(dir, {"split", "-q", "--checksums", dir.file("other"), prefix(), "1"}).status,
            0);
    }

    std::string prefix() const { return dir.file("parts/"); }
    std::string copyPart(int number) const { return partName(SetName(prefix(), 1), number); }
};

// A part's own path, plain or renamed, stands for its whole set; a prefix still names the set
// as split.
TEST_F(RenamedCopyCliTest, PartsTakesAPartsPathForItsWholeSet) {
    struct Case {
        std::string parts;
        std::string original;
    };
    for (const Case& c : {Case{copyPart(3), "source"}, Case{copyPart(13), "source"},
                          Case{part(2), "other"}, Case{prefix(), "other"}}) {
        SCOPED_TRACE(c.parts);
        const CliRun run = runCli(dir, {"join", "-q", joined(), "--parts", c.parts});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(test::readFile(joined()), test::readFile(dir.file(c.original)));
    }

    const test::WorkingFolder here(dir.file("parts"));
    const CliRun relative = runCli(dir, {"join", "-q", "--parts=Section1 (1).mvr", joined()});
    EXPECT_EQ(relative.status, 0) << relative.err;
    EXPECT_EQ(test::readFile(joined()), test::readFile(dir.file("source")));
}

// The copy's parts are held to its own checksum file, not to the set as split beside it.
TEST_F(RenamedCopyCliTest, CheckTakesAPartsPathAndReadsItsCopysChecksumFile) {
    const std::string checksums = dir.file("parts/Section (1).sha256");
    const CliRun whole = runCli(dir, {"check", copyPart(5)});
    EXPECT_EQ(whole.status, 0) << whole.err;
    EXPECT_EQ(whole.out, "every part '" + checksums + "' lists is whole\n");

    test::damageByte(copyPart(5), 100);
    const CliRun damaged = runCli(dir, {"check", copyPart(1)});
    EXPECT_EQ(damaged.status, 1);
    EXPECT_EQ(damaged.out.rfind("part 5 '" + copyPart(5) + "' is damaged: expected ", 0), 0u)
        << damaged.out;
    const CliRun join = runCli(dir, {"join", "-q", joined(), "--parts", copyPart(1)});
    EXPECT_EQ(join.status, 1);
    EXPECT_NE(join.err.find(copyPart(5)), std::string::npos) << join.err;

    const CliRun plain = runCli(dir, {"check", prefix()});
    EXPECT_EQ(plain.status, 0) << plain.out;
    EXPECT_EQ(plain.out, "every part '" + dir.file("parts/Section.sha256") + "' lists is whole\n");
}

// A glob lists "Section10 (1).mvr" before "Section2 (1).mvr" as it does the set as split: the
// list is refused, and the way out it names joins the copy.
TEST_F(RenamedCopyCliTest, RenamedPartsOutOfNumberOrderAreRefused) {
    std::vector<std::string> arguments{"join", joined()};
    for (const std::string& name : test::inFileManagerOrder(SetName(prefix(), 1), 13))
        arguments.push_back(name);
    const CliRun run = runCli(dir, arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "mervaro-cli: '" + copyPart(13) + "' comes before '" + copyPart(2) +
                           "': the parts would be joined out of number order\n"
                           "Join them in number order with --parts '" +
                           copyPart(2) + "', or as listed with --as-listed.\n");
    EXPECT_FALSE(std::filesystem::exists(joined()));

    const CliRun hinted = runCli(dir, {"join", "-q", joined(), "--parts", copyPart(2)});
    EXPECT_EQ(hinted.status, 0) << hinted.err;
    EXPECT_EQ(test::readFile(joined()), test::readFile(dir.file("source")));
}

// Each set's parts are in order: the sets interleaved are no set out of order.
TEST_F(RenamedCopyCliTest, PartsOfTwoSetsAreEachInTheirOwnOrder) {
    expectJoinedAsGiven({"join", joined()}, {copyPart(1), part(1), copyPart(2), part(2)});
}

// With the destination left out, the copy's part 1 would be written over with the others.
TEST_F(RenamedCopyCliTest, ADestinationAmongTheRenamedPartsIsRefused) {
    const std::string partOne = test::readFile(copyPart(1));
    std::vector<std::string> arguments{"join"};
    for (const std::string& name : test::inFileManagerOrder(SetName(prefix(), 1), 13))
        arguments.push_back(name);
    const CliRun run = runCli(dir, arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "mervaro-cli: '" + copyPart(1) +
                           "' is part 1 of the parts being joined and would be lost: was the "
                           "destination left out? It comes first: mervaro-cli join DEST "
                           "SOURCE...\n");
    EXPECT_EQ(test::readFile(copyPart(1)), partOne);
}

}  // namespace
}  // namespace mervaro

// A second set received beside the first, renamed by a browser or file manager as it names a
// copy: "Section1 (1).mvr", …, "Section (1).sha256". It is a set of its own, found as the
// set as split is, and never mixed with it or with another copy.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/JoinCommand.h"
#include "engine/checksums/SetChecksums.h"
#include "engine/sets/PartName.h"
#include "engine/sets/PartSet.h"
#include "engine/sets/SetCheck.h"
#include "tests/engine/RecordingProgress.h"
#include "tests/engine/ResultValues.h"
#include "tests/engine/SetMaking.h"
#include "tests/support/PartSets.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

class RenamedCopyTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directory(test::fsPath(folder)); }

    std::string source(std::int64_t size, unsigned seed) {
        const std::string path = dir.file("source" + std::to_string(seed) + ".bin");
        test::writeFile(path, test::patternBytes(size, seed));
        return path;
    }
    std::vector<std::string> copyParts(std::int64_t copy, std::int64_t count) const {
        std::vector<std::string> names;
        for (std::int64_t number = 1; number <= count; ++number)
            names.push_back(partName(SetName(folder, copy), number));
        return names;
    }

    test::TempDir dir;
    // Where a browser saves what it receives, as a user may name it.
    std::string folder = dir.prefix() + "Загрузки с пробелом/";
};

TEST_F(RenamedCopyTest, OnePartOfACopyFindsItsWholeSetAndChecksumFile) {
    const std::string original = source(12 * 100 + 7, 1);
    test::splitInto(original, folder, 100, true);
    test::receiveAsCopy(folder, 13, 1);

    const std::optional<PartName> part = readPartName(folder + "Section3 (1).mvr");
    ASSERT_TRUE(part);
    const PartSet set = test::valueOf(findPartSet(part->set));
    EXPECT_EQ(set.parts, copyParts(1, 13));
    ASSERT_TRUE(set.expected);
    EXPECT_EQ(set.expected->sources.size(), 13u);
    EXPECT_TRUE(set.expected->whole);
    EXPECT_EQ(set.wholeName, "source1.bin");
    EXPECT_TRUE(test::valueOf(checkSet(part->set)).empty());
    const std::optional<ExpectedDigests> listed = test::valueOf(expectedDigestsFor(set.parts));
    ASSERT_TRUE(listed);
    EXPECT_TRUE(listed->whole) << "the window's list of the whole copy is held to its checksums";

    JoinRequest request{dir.file("joined.bin"), set.parts};
    request.expected = set.expected;
    test::RecordingProgress progress;
    const Outcome outcome = join(request, progress);
    ASSERT_TRUE(std::holds_alternative<Done>(outcome)) << test::describe(outcome);
    EXPECT_EQ(test::readFile(dir.file("joined.bin")), test::readFile(original));

    EXPECT_EQ(test::failureOf(findPartSet(folder)).reason, Reason::noParts)
        << "the set as split is not there";
}

// One folder holds the set as split, its copy (1) of another, longer split without checksums,
// and copy (2) with a checksum file and a part left above its last: each is found whole, and
// only a set's own parts are ever its leftovers.
TEST_F(RenamedCopyTest, CopiesAndTheSetAsSplitBesideThemDoNotMix) {
    test::splitInto(source(20 * 64, 1), folder, 64);
    test::receiveAsCopy(folder, 20, 1);
    test::splitInto(source(2 * 100 + 30, 2), folder, 100, true);
    test::receiveAsCopy(folder, 3, 2);
    test::writeFile(partName(SetName(folder, 2), 4), "left from another split");
    test::splitInto(source(13 * 64 - 5, 3), folder, 64, true);

    const PartSet plain = test::valueOf(findPartSet(folder));
    EXPECT_EQ(plain.parts.size(), 13u);
    EXPECT_EQ(plain.parts.back(), partName(folder, 13));
    EXPECT_TRUE(test::valueOf(checkSet(folder)).empty());
    EXPECT_FALSE(test::valueOf(partsAfter(folder, 13))) << "copy (1)'s parts 14 to 20";

    EXPECT_EQ(test::valueOf(findPartSet(SetName(folder, 1))).parts, copyParts(1, 20));
    const std::optional<PartRun> left = test::valueOf(partsAfter(SetName(folder, 1), 13));
    ASSERT_TRUE(left);
    EXPECT_EQ(left->first, partName(SetName(folder, 1), 14));
    EXPECT_EQ(left->last, partName(SetName(folder, 1), 20));
    EXPECT_EQ(left->count, 7);

    EXPECT_EQ(test::valueOf(findPartSet(SetName(folder, 2))).parts, copyParts(2, 3));
    const std::vector<SetProblem> problems = test::valueOf(checkSet(SetName(folder, 2)));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, SetProblem::Kind::leftover);
    EXPECT_EQ(problems[0].path, partName(SetName(folder, 2), 4));

    EXPECT_FALSE(
        test::valueOf(expectedDigestsFor({partName(folder, 1), partName(SetName(folder, 2), 2)})))
        << "parts of two sets are held to neither's checksums";
}

// A copy's checksum file still names the parts as the split wrote them; one that names the
// renamed parts was written by no split.
TEST_F(RenamedCopyTest, ACopysChecksumFileNamesThePartsAsSplit) {
    test::splitInto(source(250, 1), folder, 100, true);
    test::receiveAsCopy(folder, 3, 1);
    const std::string checksums = checksumFileName(SetName(folder, 1));
    std::string text = test::readFile(checksums);
    text.replace(text.find("Section2.mvr"), 12, "Section2 (1).mvr");
    test::writeFile(checksums, text);
    const Failure failure = test::failureOf(findPartSet(SetName(folder, 1)));
    EXPECT_EQ(failure.reason, Reason::checksumNotThePart);
    EXPECT_EQ(failure.item, 2);
    EXPECT_EQ(failure.detail, "Section2 (1).mvr");
}

}  // namespace
}  // namespace mervaro

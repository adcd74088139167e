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

// Each set's parts are in order, yet the sets interleaved make no one file: refused, naming
// the two, unless asked for as listed.
TEST_F(RenamedCopyCliTest, PartsOfTwoSetsAreRefusedUnlessAskedForAsListed) {
    const CliRun run = runCli(dir, {"join", joined(), copyPart(1), part(1), copyPart(2), part(2)});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "mervaro-cli: '" + copyPart(1) + "' and '" + part(1) +
                           "' are parts of two different sets: the joined file would mix them\n"
                           "Join one set in number order with --parts '" +
                           copyPart(1) + "', or as listed with --as-listed.\n");
    EXPECT_FALSE(std::filesystem::exists(joined()));
    expectJoinedAsGiven({"join", "--as-listed", joined()},
                        {copyPart(1), part(1), copyPart(2), part(2)});
}

// A glob over a set and its copies, a Firefox copy among them ("Section1(1).mvr"), or a list
// that leaves out a part the set has: each refused before anything is made, naming the two
// sets or the part left out, and joined as given where asked for as listed.
TEST_F(RenamedCopyCliTest, ListsOfTwoSetsOrWithAPartLeftOutAreRefusedUnlessAsListed) {
    const auto firefox = [&](int number) {
        return dir.file("parts/Section" + std::to_string(number) + "(1).mvr");
    };
    for (int number = 1; number <= 3; ++number)
        std::filesystem::copy_file(test::fsPath(part(number)), test::fsPath(firefox(number)));
    const auto copyParts = [&](std::vector<int> numbers) {
        std::vector<std::string> names;
        for (const int number : numbers) names.push_back(copyPart(number));
        return names;
    };
    struct Case {
        std::string what;
        std::vector<std::string> sources;
        // The refusal's first line, and the part --parts is told for; nothing: joined.
        std::string refusal;
        std::string hint;
    };
    std::vector<std::string> both = copyParts({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    both.insert(both.end(), {part(1), part(2), part(3)});
    const Case cases[] = {
        {"the copy, then the set as split", both,
         "'" + copyPart(1) + "' and '" + part(1) +
             "' are parts of two different sets: the joined file would mix them",
         copyPart(1)},
        {"the set as split, then Firefox's copy",
         {part(1), part(2), part(3), firefox(1), firefox(2), firefox(3)},
         "'" + part(1) + "' and '" + firefox(1) +
             "' are parts of two different sets: the joined file would mix them",
         prefix()},
        {"a gap its checksum file shows", copyParts({1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}),
         "the list skips part 3 '" + copyPart(3) + "' of its set: the joined file would lack it",
         copyPart(3)},
        {"Section?.mvr of 13 parts", copyParts({1, 2, 3, 4, 5, 6, 7, 8, 9}),
         "the list skips part 10 '" + copyPart(10) + "' of its set: the joined file would lack it",
         copyPart(10)},
        {"a gap the part after it shows",
         {firefox(1), firefox(3)},
         "the list skips part 2 '" + firefox(2) + "' of its set: the joined file would lack it",
         firefox(2)},
        {"Firefox's copy whole", {firefox(1), firefox(2), firefox(3)}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments{"join", joined()};
        arguments.insert(arguments.end(), c.sources.begin(), c.sources.end());
        if (c.refusal.empty()) {
            expectJoinedAsGiven({"join", joined()}, c.sources);
            std::filesystem::remove(test::fsPath(joined()));
            continue;
        }
        const CliRun run = runCli(dir, arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "mervaro-cli: " + c.refusal +
                               "\nJoin one set in number order with --parts '" + c.hint +
                               "', or as listed with --as-listed.\n");
        EXPECT_FALSE(std::filesystem::exists(test::fsPath(joined())));
        expectJoinedAsGiven({"join", "--as-listed", joined()}, c.sources);
        std::filesystem::remove(test::fsPath(joined()));
    }

    // The part left out is the one missing, as the checksum file lists it.
    std::filesystem::remove(test::fsPath(copyPart(3)));
    std::vector<std::string> arguments{"join", joined()};
    for (const std::string& name : copyParts({1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}))
        arguments.push_back(name);
    const CliRun missing = runCli(dir, arguments);
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err.rfind("mervaro-cli: the list skips part 3 '" + copyPart(3) + "'", 0), 0u)
        << missing.err;
    EXPECT_FALSE(std::filesystem::exists(test::fsPath(joined())));
}

// Firefox's copy is a set of its own, which --parts finds by any of its parts.
TEST_F(RenamedCopyCliTest, PartsTakesAFirefoxCopysPart) {
    for (int number = 1; number <= 13; ++number)
        std::filesystem::rename(
            test::fsPath(copyPart(number)),
            test::fsPath(dir.file("parts/Section" + std::to_string(number) + "(2).mvr")));
    const test::WorkingFolder here(dir.file("parts"));
    const CliRun run = runCli(dir, {"join", "-q", joined(), "--parts", "Section3(2).mvr"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(test::readFile(joined()), test::readFile(dir.file("source")));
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

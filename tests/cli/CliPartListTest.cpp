#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CliFixture.h"
#include "CliRun.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

using test::CliRun;
using test::runCli;

// The source cut into 12 parts, so that a glob lists Section10.mvr before Section2.mvr.
class PartListTest : public test::CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        if (IsSkipped()) return;
        test::writeFile(dir.file("source"), test::patternBytes(12 * 1024 + 7));
        splitSource("1");
    }

    // The parts in the order a shell's glob gives them.
    std::vector<std::string> globOrder() const {
        std::vector<std::string> parts;
        for (const int number : {1, 10, 11, 12, 13, 2, 3, 4, 5, 6, 7, 8, 9})
            parts.push_back(part(number));
        return parts;
    }
};

TEST_F(PartListTest, PartsJoinsEveryPartInNumberOrder) {
    const CliRun run = runCli(dir, {"join", joined(), "--parts", dir.file("parts/")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(test::readFile(joined()), test::readFile(dir.file("source")));

    // The prefix as split takes it: here the start of the names in the current folder.
    const test::WorkingFolder here(dir.file("parts"));
    const CliRun relative = runCli(dir, {"join", "--parts=", joined()});
    EXPECT_EQ(relative.status, 0) << relative.err;
    EXPECT_EQ(test::readFile(joined()), test::readFile(dir.file("source")));
}

TEST_F(PartListTest, PartsRefusesAMissingPartOrNoneBeforeCreatingAnything) {
    std::filesystem::remove(part(7));
    const CliRun gap = runCli(dir, {"join", joined(), "--parts", dir.file("parts/")});
    EXPECT_EQ(gap.status, 2);
    EXPECT_EQ(gap.err, "mervaro-cli: part 7 is missing: '" + part(7) + "'\n");

    for (const std::string& prefix : {dir.file("parts/x"), dir.file("none/")}) {
        const CliRun none = runCli(dir, {"join", joined(), "--parts", prefix});
        EXPECT_EQ(none.status, 2);
        EXPECT_EQ(none.err, "mervaro-cli: no part named '" + prefix + "Section1.mvr'\n");
    }
    EXPECT_FALSE(std::filesystem::exists(joined()));
}

// "parts" for "parts/" looks for the parts beside the folder, or writes them there: each
// command says which prefix was likely meant.
TEST_F(PartListTest, APrefixNamingAFolderWithoutASeparatorGetsAHint) {
    const std::string folder = dir.file("parts");
    const std::string hint = "mervaro-cli: did you mean '" + folder + "/'?\n";
    const CliRun join = runCli(dir, {"join", joined(), "--parts", folder});
    EXPECT_EQ(join.status, 2);
    EXPECT_EQ(join.err, "mervaro-cli: no part named '" + folder + "Section1.mvr'\n" + hint);
    EXPECT_FALSE(std::filesystem::exists(joined()));

    const CliRun check = runCli(dir, {"check", folder});
    EXPECT_EQ(check.status, 2);
    EXPECT_TRUE(check.err.ends_with(hint)) << check.err;

    const CliRun split = runCli(dir, {"split", dir.file("source"), folder, "100"});
    EXPECT_EQ(split.status, 0) << split.err;
    EXPECT_NE(split.err.find("mervaro-cli: warning: '" + folder +
                             "' is a folder: the parts are beside it, not in it; did you mean '" +
                             folder + "/'?\n"),
              std::string::npos)
        << split.err;
    EXPECT_TRUE(std::filesystem::exists(folder + "Section1.mvr"));

    // With the separator, or where no folder has the name, there is nothing to hint at.
    for (const std::string& prefix : {folder + "/", dir.file("none")}) {
        const CliRun plain = runCli(dir, {"join", joined(), "--parts", prefix});
        EXPECT_EQ(plain.err.find("did you mean"), std::string::npos) << plain.err;
    }
}

// Names that only look like parts (a leading zero, another word) are no parts.
TEST_F(PartListTest, PartsTakesOnlyTheNamesSplitMakes) {
    for (const char* other : {"Section014.mvr", "Section14.mvr.bak", "xSection14.mvr"})
        test::writeFile(dir.file(std::string("parts/") + other), "other");
    const CliRun run = runCli(dir, {"join", joined(), "--parts", dir.file("parts/")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(test::readFile(joined()), test::readFile(dir.file("source")));
}

TEST_F(PartListTest, PartsOutOfNumberOrderAreRefusedBeforeCreatingAnything) {
    std::vector<std::string> arguments{"join", joined()};
    for (const std::string& name : globOrder()) arguments.push_back(name);
    const CliRun run = runCli(dir, arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "mervaro-cli: '" + part(13) + "' comes before '" + part(2) +
                           "': the parts would be joined out of number order\n"
                           "Join them in number order with --parts '" +
                           dir.file("parts/") + "', or as listed with --as-listed.\n");
    EXPECT_FALSE(std::filesystem::exists(joined()));

    std::string list;
    for (const std::string& name : globOrder()) list += name + '\0';
    test::writeFile(dir.file("list"), list);
    const CliRun listed = runCli(dir, {"join", joined(), "--files0-from=" + dir.file("list")});
    EXPECT_EQ(listed.status, 2);
    EXPECT_EQ(listed.err, run.err);
    EXPECT_FALSE(std::filesystem::exists(joined()));
}

TEST_F(PartListTest, AsListedJoinsPartsInTheOrderGiven) {
    expectJoinedAsGiven({"join", "--as-listed", joined()}, globOrder());
}

// Only parts of one split are compared, and only for going back: a part may be left out,
// repeated, or come among other files.
// Parts of two sets, or a list that skips parts of its set, are refused as parts out of order
// are, and joined as given where that is asked for.
TEST_F(PartListTest, OtherListsAreJoinedAsGivenWhereAskedFor) {
    std::filesystem::create_directory(dir.file("other"));
    test::writeFile(dir.file("other/Section1.mvr"), "other");
    for (const std::vector<std::string>& sources :
         {std::vector<std::string>{part(3), dir.file("other/Section1.mvr")},
          {part(1), part(3), part(3), dir.file("source"), part(9)},
          {dir.file("partsSection9.mvr"), part(2)}}) {
        test::writeFile(dir.file("partsSection9.mvr"), "beside");
        std::vector<std::string> arguments{"join", joined()};
        arguments.insert(arguments.end(), sources.begin(), sources.end());
        const CliRun refused = runCli(dir, arguments);
        EXPECT_EQ(refused.status, 2) << refused.err;
        EXPECT_NE(refused.err.find("or as listed with --as-listed."), std::string::npos)
            << refused.err;
        EXPECT_FALSE(std::filesystem::exists(joined()));
        expectJoinedAsGiven({"join", "--as-listed", joined()}, sources);
        std::filesystem::remove(joined());
    }
}

// Windows leaves "*" and "?" to the program, which expands them as the system lists the
// folder: the parts come in no number order, so the join is refused, unless asked for as
// listed.
TEST_F(PartListTest, WildcardsExpandOnWindows) {
#ifndef _WIN32
    GTEST_SKIP() << "the shell expands wildcards here";
#endif
    const CliRun globbed = runCli(dir, {"join", joined(), dir.file("parts/Section*.mvr")});
    EXPECT_EQ(globbed.status, 2);
    EXPECT_NE(globbed.err.find("the parts would be joined out of number order"), std::string::npos)
        << globbed.err;
    EXPECT_FALSE(std::filesystem::exists(joined()));

    const CliRun listed =
        runCli(dir, {"join", "--as-listed", joined(), dir.file("parts/Section?.mvr")});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(std::filesystem::file_size(test::fsPath(joined())), 9u * 1024);
}

TEST_F(PartListTest, SlashQuestionMarkAsksForHelpOnWindows) {
#ifndef _WIN32
    GTEST_SKIP() << "\"/?\" is a name here";
#endif
    const CliRun help = runCli(dir, {"/?"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("mervaro-cli split [OPTION]..."), std::string::npos);
}

}  // namespace
}  // namespace mervaro

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CliRun.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

using test::CliRun;
using test::runCli;

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(dir.file("parts"));
        test::writeFile(dir.file("source"), test::patternBytes(150 * 1024));
    }

    test::TempDir dir;
};

TEST_F(CliTest, SplitsWithTheDefaultSizeAndPrintsTheNotice) {
    const CliRun run = runCli(dir, {"split", dir.file("source"), dir.file("parts") + "/"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Выбранный файл " + dir.file("source") +
                           " успешно разбит на 3 част(и/ей) по 64 кб\n");
    EXPECT_EQ(run.err, "") << "no progress when standard error is not a terminal";
    EXPECT_EQ(std::filesystem::file_size(dir.file("parts/Section3.mvr")), 22u * 1024);
}

TEST_F(CliTest, FolderIsAPrefixUsedAsItStands) {
    const CliRun run = runCli(dir, {"split", dir.file("source"), dir.file("parts"), "200"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "Размер получаемых блоков не может быть больше размера файла\n"
              "Выбранный файл " +
                  dir.file("source") + " успешно разбит на 1 част(и/ей) по 200 кб\n");
    EXPECT_EQ(test::readFile(dir.file("partsSection1.mvr")), test::readFile(dir.file("source")));
}

TEST_F(CliTest, JoinsThePartsBack) {
    ASSERT_EQ(runCli(dir, {"split", dir.file("source"), dir.file("parts/"), "100"}).status, 0);
    const CliRun run = runCli(dir, {"join", dir.file("joined"), dir.file("parts/Section1.mvr"),
                                    dir.file("parts/Section2.mvr")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Соединение файла произошло успешно. В результате образован файл: " +
                           dir.file("joined") + "\n");
    EXPECT_EQ(test::readFile(dir.file("joined")), test::readFile(dir.file("source")));
}

TEST_F(CliTest, CyrillicNamesArriveIntact) {
    std::filesystem::create_directory(test::fsPath(dir.file("Части")));
    const std::string source = dir.file("Исходный файл.bin");
    test::writeFile(source, test::readFile(dir.file("source")));

    const CliRun split = runCli(dir, {"split", source, dir.file("Части") + "/", "100"});
    EXPECT_EQ(split.status, 0);
    EXPECT_EQ(split.out,
              "Выбранный файл " + source + " успешно разбит на 2 част(и/ей) по 100 кб\n");

    const std::string joined = dir.file("Итог.bin");
    const CliRun join = runCli(
        dir, {"join", joined, dir.file("Части/Section1.mvr"), dir.file("Части/Section2.mvr")});
    EXPECT_EQ(join.status, 0);
    EXPECT_EQ(join.out,
              "Соединение файла произошло успешно. В результате образован файл: " + joined + "\n");
    EXPECT_EQ(test::readFile(joined), test::readFile(source));
}

TEST_F(CliTest, MissingInputPrintsTheErrorBoxTextWithStatusTwo) {
    const CliRun split = runCli(dir, {"split", "", dir.file("parts/")});
    EXPECT_EQ(split.status, 2);
    EXPECT_EQ(split.err, "Некоторые поля не заполнены!\n");
    EXPECT_EQ(split.out, "");

    const CliRun join = runCli(dir, {"join", dir.file("joined"), dir.file("source")});
    EXPECT_EQ(join.status, 2);
    EXPECT_EQ(join.err, "Не выбраны файлы для объединения или не указан конечный файл!\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("joined")));
}

TEST_F(CliTest, FailuresNameTheOperationPathAndReasonWithStatusOne) {
    const std::string missing = dir.file("missing");
    const CliRun split = runCli(dir, {"split", missing, dir.file("parts/")});
    EXPECT_EQ(split.status, 1);
    EXPECT_EQ(split.err,
              "mervaro-cli: open '" + missing + "': " + test::missingFileReason() + "\n");
    EXPECT_EQ(split.out, "");

    const CliRun join = runCli(dir, {"join", dir.file("joined"), dir.file("source"), missing});
    EXPECT_EQ(join.status, 1);
    EXPECT_EQ(join.err, "mervaro-cli: open '" + missing + "': " + test::missingFileReason() + "\n");
}

TEST_F(CliTest, AReasonIsOneLineWhateverThePathHolds) {
    const CliRun run = runCli(dir, {"split", dir.file("no\nsuch"), dir.file("parts/")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "mervaro-cli: open '" + dir.file("no\\nsuch") +
                           "': " + test::missingFileReason(dir.file("no\nsuch")) + "\n");
}

TEST_F(CliTest, ANoticeThatCannotBeWrittenIsAFailure) {
    if (test::fullDevice().empty()) GTEST_SKIP() << "no full device here";
    const CliRun run = runCli(dir, {"split", dir.file("source"), dir.file("parts/")},
                              {.output = test::fullDevice()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "mervaro-cli: write error: " + test::diskFullReason() + "\n");
}

TEST_F(CliTest, AFileSizeLimitEndsWithAReasonInsteadOfASignal) {
    if (!test::FileSizeLimit::supported()) GTEST_SKIP() << "no file size limit on this system";
    // The shell counts the limit in blocks of 512 bytes: 100 KiB.
    const CliRun run = runCli(dir, {"split", dir.file("source"), dir.file("parts/"), "150"},
                              {.fileSizeLimit = "200"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.starts_with("mervaro-cli: ")) << run.err;
    EXPECT_TRUE(run.err.ends_with("Section1.mvr': File too large\n")) << run.err;
    EXPECT_EQ(std::filesystem::file_size(dir.file("parts/Section1.mvr")), 100u * 1024);
}

class JoinListTest : public CliTest {
protected:
    // The parts of a split of the source into 50 KB parts, named in a NUL-separated list.
    std::string listOfParts() {
        EXPECT_EQ(runCli(dir, {"split", dir.file("source"), dir.file("parts/"), "50"}).status, 0);
        std::string list;
        for (int n = 1; n <= 3; ++n)
            list += dir.file("parts/Section" + std::to_string(n) + ".mvr") + '\0';
        return list;
    }
};

TEST_F(JoinListTest, TakesTheSourcesFromAFileOrStandardInputInTheirOrder) {
    const std::string list = listOfParts();
    test::writeFile(dir.file("list"), list);
    EXPECT_EQ(runCli(dir, {"join", dir.file("joined"), "--files0-from=" + dir.file("list")}).status,
              0);
    EXPECT_EQ(test::readFile(dir.file("joined")), test::readFile(dir.file("source")));

    // From standard input, and with the last name left without its NUL, as printf leaves it.
    test::writeFile(dir.file("list"), list.substr(0, list.size() - 1));
    const CliRun piped =
        runCli(dir, {"join", "--files0-from=-", dir.file("piped")}, {.input = dir.file("list")});
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(test::readFile(dir.file("piped")), test::readFile(dir.file("source")));
}

TEST_F(JoinListTest, NamesMayHoldBlanksNewlinesAndCyrillic) {
    const std::string odd = dir.file(test::oddFileName());
    test::writeFile(odd, "abc");
    test::writeFile(dir.file("list"), odd + '\0' + odd + '\0');
    EXPECT_EQ(runCli(dir, {"join", dir.file("joined"), "--files0-from=" + dir.file("list")}).status,
              0);
    EXPECT_EQ(test::readFile(dir.file("joined")), "abcabc");
}

TEST_F(JoinListTest, RefusesAMissingListAnEmptyNameAndOperandsBesideIt) {
    const CliRun missing =
        runCli(dir, {"join", dir.file("joined"), "--files0-from=" + dir.file("no-list")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "mervaro-cli: open '" + dir.file("no-list") +
                               "': " + test::missingFileReason() + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("joined")));

    test::writeFile(dir.file("list"), listOfParts() + '\0');
    const CliRun empty =
        runCli(dir, {"join", dir.file("joined"), "--files0-from=" + dir.file("list")});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, "mervaro-cli: read '" + dir.file("list") + "': name 4 is empty\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("joined")));

    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"join", dir.file("joined"), dir.file("source"),
                                   "--files0-from=" + dir.file("list")},
          {"join", "--files0-from=a", "--files0-from=b", dir.file("joined")},
          {"join", "--files0-from=" + dir.file("list")}}) {
        const CliRun run = runCli(dir, wrong);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("Usage:"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("joined")));
}

TEST_F(CliTest, VersionInTheGnuForm) {
    const CliRun run = runCli(dir, {"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "mervaro-cli " MERVARO_VERSION);
    EXPECT_NE(run.out.find("\nLicense MIT: <https://opensource.org/licenses/MIT>.\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("\nThere is NO WARRANTY"), std::string::npos);
    EXPECT_EQ(run.err, "");
}

TEST_F(CliTest, UsageOnRequestAndOnWrongArguments) {
    const CliRun help = runCli(dir, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("mervaro-cli split SOURCE FOLDER [SIZE_KB]"), std::string::npos);

    for (const std::vector<std::string>& wrong : {std::vector<std::string>{},
                                                  {"cut", "a", "b"},
                                                  {"split", "a"},
                                                  {"split", "a", "b", "1", "2"},
                                                  {"join"}}) {
        const CliRun run = runCli(dir, wrong);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("Usage:"), std::string::npos);
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace mervaro

/*
 * Runs the command-line program end to end through runCli, which returns its exit status and what
 * it wrote to standard error and standard output, and checks these against exact texts. Each test
 * works in the fixture's folder dir, which holds a file "source" and a folder "parts". The byte
 * counts below follow from the source's size of 150 KiB, which the progress line shows as "0 B of
 * 150.0 KiB". RussianCliTest runs that pass kRussian get their notices in Russian, and plain runs
 * get them in English. Status 0 is success, 1 is a failure with a reason, and 2 is wrong usage,
 * usually followed by kTryHelp.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Version.h"
#include "CliFixture.h"
#include "CliRun.h"
#include "tests/support/TestFiles.h"

namespace mervaro {
namespace {

using test::CliRun;
using test::CliTest;
using test::kTryHelp;
using test::runCli;
using test::RussianCliTest;

// Where the user's locale asks for Russian, the notices are the window's texts.
const test::CliSetting kRussian{.russian = true};

// No size operand is given, so the default applies. The trailing slash puts the parts inside the
// parts folder.
TEST_F(RussianCliTest, SplitsWithTheDefaultSizeAndPrintsTheNoticeOnStandardError) {
    const CliRun run =
        runCli(dir, {"split", dir.file("source"), dir.file("parts") + "/"}, kRussian);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              "Выбранный файл " + dir.file("source") + " успешно разбит на 3 част(и/ей) по 64 кб\n")
        << "no progress when standard error is not a terminal";
    // When the destination is a file, any text goes to standard error.
    EXPECT_EQ(run.out, "") << "standard output carries data alone";
    // 150 KiB in 64 KB parts is 64 + 64 + 22, so there are three parts and the third holds the 22
    // KiB left over.
    EXPECT_EQ(std::filesystem::file_size(dir.file("parts/Section3.mvr")), 22u * 1024);
}

// A failure's line is Russian throughout where the system has Russian words for its reason:
// a locale made here, as the system running the tests need not have one.
TEST_F(RussianCliTest, TheSystemsReasonIsRussianWhereItsLocaleIsThere) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows words its reasons in the user's language";
#else
    // The locale is built into a folder inside dir, so nothing outside the test's folder changes.
    const std::string locales = dir.file("locales");
    std::filesystem::create_directory(test::fsPath(locales));
    const std::string make = "localedef -i ru_RU -f UTF-8 '" + locales + "/ru_RU.UTF-8' 2>/dev/null";
    // Where localedef is missing or fails, the test is skipped rather than failed, since the
    // Russian reason cannot then come from the system.
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "no localedef to make the locale with";
    // LOCPATH makes the C library look for locales in that folder. It is unset right after the run
    // so later tests see the system's own locales again.
    setenv("LOCPATH", locales.c_str(), 1);
    const CliRun run = runCli(dir, {"split", dir.file("none"), dir.file("parts/")}, kRussian);
    unsetenv("LOCPATH");
    // Status 1, and the line holds the Russian operation, the quoted path and the system's Russian
    // reason for the missing file "none".
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "mervaro-cli: открытие '" + dir.file("none") +
                           "': Нет такого файла или каталога\n");
#endif
}

// Without a trailing slash, "parts" is a prefix glued to the part names, so the part lands beside
// the folder as partsSection1.mvr.
TEST_F(RussianCliTest, FolderIsAPrefixUsedAsItStands) {
    const CliRun run =
        runCli(dir, {"split", dir.file("source"), dir.file("parts"), "200"}, kRussian);
    EXPECT_EQ(run.status, 0);
    // Three lines come in this order: the size warning, since 200 KB exceeds the 150 KiB source;
    // the notice of one part; and the warning that the prefix names a folder.
    EXPECT_EQ(run.err,
              "Размер получаемых блоков не может быть больше размера файла\n"
              "Выбранный файл " +
                  dir.file("source") + " успешно разбит на 1 част(и/ей) по 200 кб\n" +
                  "mervaro-cli: предупреждение: '" + dir.file("parts") +
                  "' — папка: части записаны рядом с ней, а не в неё; может быть, имелось в "
                  "виду '" +
                  dir.file("parts") + "/'?\n");
    // The single part holds the whole source, byte for byte.
    EXPECT_EQ(test::readFile(dir.file("partsSection1.mvr")), test::readFile(dir.file("source")));
}

TEST_F(RussianCliTest, JoinsThePartsBack) {
    // The split runs in English only to make two 100 KB parts, and only its status is checked.
    ASSERT_EQ(runCli(dir, {"split", dir.file("source"), dir.file("parts/"), "100"}).status, 0);
    const CliRun run = runCli(dir,
                              {"join", dir.file("joined"), dir.file("parts/Section1.mvr"),
                               dir.file("parts/Section2.mvr")},
                              kRussian);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "Соединение файла произошло успешно. В результате образован файл: " +
                           dir.file("joined") + "\n");
    // Standard output stays empty because the join writes to a file.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(test::readFile(dir.file("joined")), test::readFile(dir.file("source")));
}

TEST_F(RussianCliTest, CyrillicNamesArriveIntact) {
    // The folder name and the file name below carry Cyrillic, and the second also carries a blank.
    // Both must reach the notices unchanged.
    std::filesystem::create_directory(test::fsPath(dir.file("Части")));
    const std::string source = dir.file("Исходный файл.bin");
    // A copy of the source under the Cyrillic name, so the split below reads 150 KiB and makes two
    // 100 KB parts.
    test::writeFile(source, test::readFile(dir.file("source")));

    const CliRun split = runCli(dir, {"split", source, dir.file("Части") + "/", "100"}, kRussian);
    EXPECT_EQ(split.status, 0);
    EXPECT_EQ(split.err,
              "Выбранный файл " + source + " успешно разбит на 2 част(и/ей) по 100 кб\n");

    const std::string joined = dir.file("Итог.bin");
    const CliRun join = runCli(
        dir, {"join", joined, dir.file("Части/Section1.mvr"), dir.file("Части/Section2.mvr")},
        kRussian);
    EXPECT_EQ(join.status, 0);
    EXPECT_EQ(join.err,
              "Соединение файла произошло успешно. В результате образован файл: " + joined + "\n");
    EXPECT_EQ(test::readFile(joined), test::readFile(source));
}

TEST_F(RussianCliTest, MissingInputPrintsTheErrorBoxTextWithStatusTwo) {
    // An empty source operand counts as a field left unfilled. The result is status 2 with the
    // window's text alone, and no kTryHelp line follows it.
    const CliRun split = runCli(dir, {"split", "", dir.file("parts/")}, kRussian);
    EXPECT_EQ(split.status, 2);
    EXPECT_EQ(split.err, "Некоторые поля не заполнены!\n");
    EXPECT_EQ(split.out, "");

    // A join with a destination and a single source is refused the same way, with the join's own
    // text, and the destination is not created.
    const CliRun join = runCli(dir, {"join", dir.file("joined"), dir.file("source")}, kRussian);
    EXPECT_EQ(join.status, 2);
    EXPECT_EQ(join.err, "Не выбраны файлы для объединения или не указан конечный файл!\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("joined")));
}

TEST_F(CliTest, FailuresNameTheOperationPathAndReasonWithStatusOne) {
    // The failing operation is named in English ("open"), then the path in quotes, then the reason
    // that test::missingFileReason gives.
    const std::string missing = dir.file("missing");
    const CliRun split = runCli(dir, {"split", missing, dir.file("parts/")});
    EXPECT_EQ(split.status, 1);
    EXPECT_EQ(split.err,
              "mervaro-cli: open '" + missing + "': " + test::missingFileReason() + "\n");
    EXPECT_EQ(split.out, "");

    // The second source is missing, and the join reports it with the same form of line.
    const CliRun join = runCli(dir, {"join", dir.file("joined"), dir.file("source"), missing});
    EXPECT_EQ(join.status, 1);
    EXPECT_EQ(join.err, "mervaro-cli: open '" + missing + "': " + test::missingFileReason() + "\n");
}

TEST_F(CliTest, AReasonIsOneLineWhateverThePathHolds) {
    // The path holds a newline. The line shows it escaped as a backslash and n, so the whole
    // reason stays on one line.
    const CliRun run = runCli(dir, {"split", dir.file("no\nsuch"), dir.file("parts/")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "mervaro-cli: open '" + dir.file("no\\nsuch") +
                           "': " + test::missingFileReason(dir.file("no\nsuch")) + "\n");
}

TEST_F(CliTest, OutputThatCannotBeWrittenIsAFailure) {
    // Both runs write to test::fullDevice. The test is skipped where that name is empty.
    if (test::fullDevice().empty()) GTEST_SKIP() << "no full device here";
    const CliRun help = runCli(dir, {"--help"}, {.output = test::fullDevice()});
    EXPECT_EQ(help.status, 1);
    // Only the start is checked, since the rest is the system's own reason.
    EXPECT_TRUE(help.err.starts_with("mervaro-cli: write error: ")) << help.err;

    // splitSource makes the 100 KB parts that part(1) and part(2) name.
    splitSource("100");
    const CliRun join =
        runCli(dir, {"join", "-", part(1), part(2)}, {.output = test::fullDevice()});
    EXPECT_EQ(join.status, 1);
    // For a join to "-", the line names "-" as the write that failed, with the full disk as the
    // reason.
    EXPECT_EQ(join.err, "mervaro-cli: write '-': " + test::diskFullReason() + "\n");
}

TEST_F(CliTest, AFileSizeLimitEndsWithAReasonInsteadOfASignal) {
    // The run gets a file size limit smaller than a part, so writing the first part fails partway
    // through.
    if (!test::FileSizeLimit::supported()) GTEST_SKIP() << "no file size limit on this system";
    // The shell counts the limit in blocks of 512 bytes: 100 KiB.
    const CliRun run = runCli(dir, {"split", dir.file("source"), dir.file("parts/"), "150"},
                              {.fileSizeLimit = "200"});
    // The process must end with status 1 and a reason line rather than being ended by a signal.
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.starts_with("mervaro-cli: ")) << run.err;
    EXPECT_TRUE(run.err.ends_with("Section1.mvr': File too large\n")) << run.err;
    // 200 blocks of 512 bytes are 102400 bytes, so Section1.mvr stops at 100 KiB of its intended
    // 150.
    EXPECT_EQ(std::filesystem::file_size(dir.file("parts/Section1.mvr")), 100u * 1024);
}

// Fixture for joins whose sources are listed, separated by NUL, in a file or on standard input
// through --files0-from.
class JoinListTest : public CliTest {
protected:
    // The parts of a split of the source into 50 KB parts, named in a NUL-separated list.
    std::string listOfParts() {
        // EXPECT is used rather than ASSERT because gtest's ASSERT macros can only return from
        // functions that return void.
        EXPECT_EQ(runCli(dir, {"split", dir.file("source"), dir.file("parts/"), "50"}).status, 0);
        std::string list;
        // 150 KiB in 50 KB parts is exactly three parts, so names 1 to 3 cover the source, each
        // ending in a NUL.
        for (int n = 1; n <= 3; ++n)
            list += dir.file("parts/Section" + std::to_string(n) + ".mvr") + '\0';
        return list;
    }
};

TEST_F(JoinListTest, TakesTheSourcesFromAFileOrStandardInputInTheirOrder) {
    const std::string list = listOfParts();
    test::writeFile(dir.file("list"), list);
    // The list is read from the named file, and the destination is given as an operand before the
    // option.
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
    // The same odd name is listed twice, so one file of three bytes is joined two times.
    const std::string odd = dir.file(test::oddFileName());
    test::writeFile(odd, "abc");
    test::writeFile(dir.file("list"), odd + '\0' + odd + '\0');
    EXPECT_EQ(runCli(dir, {"join", dir.file("joined"), "--files0-from=" + dir.file("list")}).status,
              0);
    // The file's bytes come out twice, in the list's order.
    EXPECT_EQ(test::readFile(dir.file("joined")), "abcabc");
}

TEST_F(JoinListTest, RefusesAMissingListAnEmptyNameAndOperandsBesideIt) {
    const CliRun missing =
        runCli(dir, {"join", dir.file("joined"), "--files0-from=" + dir.file("no-list")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "mervaro-cli: open '" + dir.file("no-list") +
                               "': " + test::missingFileReason() + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("joined")));

    // The extra NUL after the three names ends a fourth name that is empty, and the reason gives
    // that name's number, 4.
    test::writeFile(dir.file("list"), listOfParts() + '\0');
    const CliRun empty =
        runCli(dir, {"join", dir.file("joined"), "--files0-from=" + dir.file("list")});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, "mervaro-cli: read '" + dir.file("list") + "': name 4 is empty\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("joined")));

    // Each of these is wrong usage: a source operand beside the list, two lists, and a list with
    // no destination.
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"join", dir.file("joined"), dir.file("source"),
                                   "--files0-from=" + dir.file("list")},
          {"join", "--files0-from=a", "--files0-from=b", dir.file("joined")},
          {"join", "--files0-from=" + dir.file("list")}}) {
        const CliRun run = runCli(dir, wrong);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.ends_with(kTryHelp)) << run.err;
    }
    // None of the refused runs created the destination.
    EXPECT_FALSE(std::filesystem::exists(dir.file("joined")));
}

TEST_F(CliTest, VersionInTheGnuForm) {
    const CliRun run = runCli(dir, {"--version"});
    EXPECT_EQ(run.status, 0);
    // The first line is the program's name followed by the version from Version.h.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "mervaro-cli " MERVARO_VERSION);
    EXPECT_NE(run.out.find("\nLicense MIT: <https://opensource.org/licenses/MIT>.\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("\nThere is NO WARRANTY"), std::string::npos);
    EXPECT_EQ(run.err, "");
}

TEST_F(CliTest, UsageOnRequest) {
    // The long and the short form each print the usage to standard output with status 0.
    for (const char* asked : {"--help", "-h"}) {
        const CliRun help = runCli(dir, {asked});
        EXPECT_EQ(help.status, 0);
        EXPECT_NE(help.out.find("mervaro-cli split [OPTION]... SOURCE FOLDER [SIZE]"),
                  std::string::npos);
        // Samples from across the text: the split and check usages, several options and two lines
        // that give sizes in bytes.
        for (const char* shown : {"--parts PREFIX", "mervaro-cli check [OPTION]... PREFIX",
                                  "--checksums", "nor recovery data for check", "-n, --number=N",
                                  "fat32  4294967295 bytes", "email    18000000 bytes"})
            EXPECT_NE(help.out.find(shown), std::string::npos) << shown;
        EXPECT_EQ(help.err, "");
    }
}

// Each wrong use says what was wrong, GNU style, and how to get help; nothing is made.
TEST_F(CliTest, WrongArgumentsSayWhatWasWrong) {
    struct Case {
        std::vector<std::string> arguments;
        std::string reason;
    };
    // joined is the destination in the join cases, and the final check shows that no case made it.
    const std::string joined = dir.file("joined");
    // Covers missing and extra operands, an unknown command, unknown options, options given a
    // value they refuse or missing one they need, and options given to the wrong command or in a
    // refused pairing.
    const Case cases[] = {
        {{}, "missing operand"},
        {{"cut", "a", "b"}, "unknown command 'cut'"},
        {{"split", "a"}, "missing operand"},
        {{"split", "a", "b", "1", "2"}, "extra operand '2'"},
        {{"join"}, "missing operand"},
        {{"join", "--x", joined, "a", "b"}, "unrecognized option '--x'"},
        {{"split", "-x", "a", "b"}, "invalid option -- 'x'"},
        {{"join", joined, "--quiet=yes", "a", "b"}, "option '--quiet' doesn't allow an argument"},
        {{"join", joined, "--parts"}, "option '--parts' requires an argument"},
        {{"split", "--parts", "p/", "a", "b"}, "option '--parts' is for join only"},
        {{"join", joined, "--parts", "p/", "a"},
         "extra operand 'a'\nfile operands cannot be combined with --parts"},
        {{"join", joined, "--parts=p/", "--files0-from=l"},
         "--parts cannot be combined with --files0-from"},
        {{"join", "--checksums", joined, "a", "b"}, "option '--checksums' is for split only"},
        {{"check"}, "missing operand"},
        {{"check", "p/", "q/"}, "extra operand 'q/'"},
        {{"check", "--parts", "p/", "q/"}, "option '--parts' is for join only"},
        {{"check", "--checksums", "p/"}, "option '--checksums' is for split only"},
    };
    for (const Case& c : cases) {
        const CliRun run = runCli(dir, c.arguments);
        EXPECT_EQ(run.status, 2) << c.reason;
        // Each reason is one line prefixed by the program's name, followed by kTryHelp, and
        // standard output stays empty.
        EXPECT_EQ(run.err, "mervaro-cli: " + c.reason + "\n" + kTryHelp);
        EXPECT_EQ(run.out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(joined));
}

TEST_F(RussianCliTest, DoubleDashEndsTheOptionsOfBothCommands) {
    // After --, every argument is an operand: here a source named -q and, in the join, a
    // destination named --parts.
    const std::string source = dir.file("-q");
    test::writeFile(source, test::readFile(dir.file("source")));
    // The relative names -q and parts/ below are expected to resolve in dir while this object
    // lives.
    const test::WorkingFolder here(dir.path());
    const CliRun split = runCli(dir, {"split", "--", "-q", "parts/", "100"}, kRussian);
    EXPECT_EQ(split.status, 0) << split.err;
    EXPECT_EQ(split.err, "Выбранный файл -q успешно разбит на 2 част(и/ей) по 100 кб\n");

    // An English join in which "--parts" is the destination file, not the option, so the joined
    // file appears in dir under that name.
    const CliRun join = runCli(dir, {"join", "--", "--parts", part(1), part(2)});
    EXPECT_EQ(join.status, 0) << join.err;
    EXPECT_EQ(test::readFile(dir.file("--parts")), test::readFile(dir.file("source")));
}

TEST_F(CliTest, QuietDropsTheNoticesButNotTheReasons) {
    // A 200 KB part exceeds the source, which would print the size warning, but -q drops that
    // warning along with the notice.
    const CliRun split =
        runCli(dir, {"split", "-q", dir.file("source"), dir.file("parts/"), "200"});
    EXPECT_EQ(split.status, 0);
    EXPECT_EQ(split.err, "");
    EXPECT_EQ(split.out, "");

    const CliRun join =
        runCli(dir, {"join", "--quiet", dir.file("joined"), part(1), dir.file("source")});
    EXPECT_EQ(join.status, 0);
    EXPECT_EQ(join.err, "");

    // The split above made Section1 alone, so part(2) is missing. The reason is printed despite
    // -q.
    const CliRun failed = runCli(dir, {"join", "-q", dir.file("joined"), part(1), part(2)});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err,
              "mervaro-cli: open '" + part(2) + "': " + test::missingFileReason() + "\n");
}

TEST_F(RussianCliTest, QuietKeepsTheMissingInputText) {
    // With -q, an empty source operand still prints the window's text and gives status 2.
    const CliRun missingInput = runCli(dir, {"split", "-q", "", dir.file("parts/")}, kRussian);
    EXPECT_EQ(missingInput.status, 2);
    EXPECT_EQ(missingInput.err, "Некоторые поля не заполнены!\n");
}

// "-" as the join's destination is standard output, which then carries the joined bytes
// alone, and the notice says so rather than name a file "-"; a file named "-" is not touched.
TEST_F(RussianCliTest, JoinsToStandardOutput) {
    // 64 KB parts, three of them, as in the first test.
    splitSource("64");
    // With dir as the working folder, a file named "-" would be made in dir, and the last check
    // rules that out.
    const test::WorkingFolder here(dir.path());
    const CliRun run = runCli(dir, {"join", "-", part(1), part(2), part(3)},
                              {.output = dir.file("piped"), .russian = true});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(test::readFile(dir.file("piped")), test::readFile(dir.file("source")));
    EXPECT_EQ(run.err,
              "Соединение файла произошло успешно. Результат выведен в стандартный вывод\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("-")));
}

// Standard output is written from where the shell left it: after what a file opened for
// appending holds, and after what was written to it before.
TEST_F(CliTest, JoinsOntoStandardOutputAfterWhatItHolds) {
    // FileSizeLimit::supported serves here as the test for a POSIX shell.
    if (!test::FileSizeLimit::supported()) GTEST_SKIP() << "the shell's >> is a POSIX one";
    splitSource("64");
    test::writeFile(dir.file("log"), "kept");
    // appendOutput sends standard output to log in append mode, and log already holds "kept".
    const CliRun run = runCli(dir, {"join", "-", part(1), part(2)},
                              {.output = dir.file("log"), .appendOutput = true});
    EXPECT_EQ(run.status, 0) << run.err;
    // The English notice for "-" names standard output rather than a file.
    EXPECT_EQ(run.err, "Joined the files onto standard output\n");
    // The joined bytes follow "kept" rather than overwriting it.
    EXPECT_EQ(test::readFile(dir.file("log")),
              "kept" + test::readFile(part(1)) + test::readFile(part(2)));
}

// "-" as the split's source is standard input, redirected from a file; its size must be
// known before the first part, so a pipe is refused before any part is made.
TEST_F(RussianCliTest, SplitsStandardInputOfAKnownSize) {
    // Standard input is redirected from the source file, so its size is known: 150 KiB into two
    // 100 KB parts.
    const CliRun run = runCli(dir, {"split", "-", dir.file("parts/"), "100"},
                              {.input = dir.file("source"), .russian = true});
    EXPECT_EQ(run.status, 0) << run.err;
    // The notice names the source as "-".
    EXPECT_EQ(run.err, "Выбранный файл - успешно разбит на 2 част(и/ей) по 100 кб\n");
    EXPECT_EQ(test::readFile(part(1)) + test::readFile(part(2)),
              test::readFile(dir.file("source")));

    if (!test::FileSizeLimit::supported()) return;  // the shell's pipe is a POSIX one
    // part(1) is removed so that its absence afterwards shows the piped run made no part.
    std::filesystem::remove(part(1));
    const CliRun piped = runCli(dir, {"split", "-", dir.file("parts/"), "100"},
                                {.input = dir.file("source"), .pipedInput = true});
    EXPECT_EQ(piped.status, 1);
    EXPECT_EQ(piped.err, "mervaro-cli: open '-': its size cannot be known before reading it\n");
    EXPECT_FALSE(std::filesystem::exists(part(1)));
}

// K, M and G count binary multiples; the notice gives the size in KB.
TEST_F(RussianCliTest, PartSizesMayCarryASuffix) {
    // Each case gives the size operand, the size in KB the notice shows, and the number of parts
    // made from the 150 KiB source.
    struct Case {
        std::string size;
        std::string noticeKb;
        int parts;
    };
    // 100K gives 2 parts and 50k gives 3. 1M is 1024 KB and 1g is 1048576 KB, both above the
    // source, so each gives one part. 0x32 is read as hexadecimal 50 KB and gives 3 parts.
    for (const Case& c : {Case{"100K", "100", 2}, Case{"50k", "50", 3}, Case{"1M", "1024", 1},
                          Case{"1g", "1048576", 1}, Case{"0x32", "50", 3}}) {
        // A fresh folder each time: parts left by the case before would be warned of.
        std::filesystem::remove_all(dir.file("parts"));
        std::filesystem::create_directory(dir.file("parts"));
        const CliRun run =
            runCli(dir, {"split", dir.file("source"), dir.file("parts/"), c.size}, kRussian);
        EXPECT_EQ(run.status, 0) << c.size;
        // Only the end is checked, since a size above the source adds a warning line before the
        // notice.
        EXPECT_TRUE(run.err.ends_with("успешно разбит на " + std::to_string(c.parts) +
                                      " част(и/ей) по " + c.noticeKb + " кб\n"))
            << run.err;
    }
}

// A size that cannot be used is wrong usage, told before the source is opened.
TEST_F(CliTest, APartSizeThatCannotBeUsedIsAUsageError) {
    struct Case {
        std::string size;
        std::string reason;
    };
    // The two endings give the bounds: 1024 bytes, and 2147483647 KB of 1024 bytes, which is
    // 2199023254528 bytes.
    const std::string small = "' is too small: a part holds at least 1024 bytes (1K)";
    const std::string large =
        "' is too large: a part holds at most 2199023254528 bytes (2147483647K)";
    for (const Case& c : {
             // An unknown suffix, letters, a fraction, an empty operand and a trailing blank
             // cannot be read at all. Zero, 1KB (1000 bytes) and negatives are too small. 2048G,
             // which is 2147483648 KB, and larger values are too large, as is the $-prefixed
             // value.
             Case{"4P", "invalid part size '4P'"},
             Case{"abc", "invalid part size 'abc'"},
             Case{"1.5M", "invalid part size '1.5M'"},
             Case{"", "invalid part size ''"},
             Case{"64 ", "invalid part size '64 '"},
             Case{"0", "part size '0" + small},
             Case{"0K", "part size '0K" + small},
             Case{"1KB", "part size '1KB" + small},
             Case{"-1", "part size '-1" + small},
             Case{"-99999999999", "part size '-99999999999" + small},
             Case{"2048G", "part size '2048G" + large},
             Case{"99999999999999999999G", "part size '99999999999999999999G" + large},
             Case{"2147483648", "part size '2147483648" + large},
             Case{"$80000000", "part size '$80000000" + large},
         }) {
        // The source is missing, so status 2 shows the size is checked before the source is
        // opened. The -- keeps -1 from being taken as an option.
        const CliRun run =
            runCli(dir, {"split", "--", dir.file("missing"), dir.file("parts/"), c.size});
        EXPECT_EQ(run.status, 2) << c.size;
        EXPECT_EQ(run.err, "mervaro-cli: " + c.reason + "\n" + kTryHelp);
    }
    // No case left anything in the parts folder.
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("parts")));

    // 2047G is 2146435072 KB, within the bound, and gives one part holding the whole source.
    const CliRun largest = runCli(dir, {"split", dir.file("source"), dir.file("parts/"), "2047G"});
    EXPECT_EQ(largest.status, 0) << largest.err;
    EXPECT_EQ(test::readFile(part(1)), test::readFile(dir.file("source")));
}

TEST_F(CliTest, LongOptionsMayBeShortenedWhereNoOtherSharesTheBeginning) {
    const CliRun split =
        runCli(dir, {"split", "--qu", "--prog", dir.file("source"), dir.file("parts/"), "100"});
    EXPECT_EQ(split.status, 0) << split.err;
    // Progress is shown even though standard error is not a terminal, and -q drops only the
    // notice.
    EXPECT_TRUE(split.err.starts_with("\r0 B of 150.0 KiB")) << split.err;
    EXPECT_TRUE(split.err.ends_with(" \r")) << "quiet: no notice after the wipe: " << split.err;

    const CliRun join =
        runCli(dir, {"join", "--pa", dir.file("parts/"), "--as", "--s", "-q", dir.file("joined")});
    EXPECT_EQ(join.status, 0) << join.err;
    EXPECT_EQ(test::readFile(dir.file("joined")), test::readFile(dir.file("source")));

    // --p begins both --progress and --parts, so it is refused with both listed.
    const CliRun ambiguous = runCli(dir, {"join", "--p", "x", dir.file("joined")});
    EXPECT_EQ(ambiguous.status, 2);
    EXPECT_EQ(ambiguous.err,
              "mervaro-cli: option '--p' is ambiguous; possibilities: '--progress' '--parts'\n" +
                  std::string(kTryHelp));
}

// 100KB is 100000 bytes, as for GNU split; the notice gives it in kilobytes of 1024 bytes.
TEST_F(CliTest, ADecimalUnitCutsPartsOfThatManyBytes) {
    const CliRun split = runCli(dir, {"split", dir.file("source"), dir.file("parts/"), "100KB"});
    EXPECT_EQ(split.status, 0) << split.err;
    // 100000 / 1024 = 97.65625, which is the KB figure the notice shows.
    EXPECT_EQ(split.err, "Split " + dir.file("source") + " into 2 part(s) of 97.65625 KB\n");
    EXPECT_EQ(std::filesystem::file_size(part(1)), 100000u);
    // The second part holds the rest: 153600 − 100000 = 53600 bytes.
    EXPECT_EQ(std::filesystem::file_size(part(2)), 150u * 1024 - 100000);
}

// The flush to the device has a progress run of its own, after the copy's.
TEST_F(CliTest, ProgressWithSyncCountsTheBytesOnTheDevice) {
    const CliRun split = runCli(
        dir, {"split", "--sync", "--progress", dir.file("source"), dir.file("parts/"), "100"});
    EXPECT_EQ(split.status, 0) << split.err;
    // Each progress run starts at 0 B. The copy's run must come before the one marked "on the
    // device".
    const std::size_t copied = split.err.find("\r0 B of 150.0 KiB");
    const std::size_t device = split.err.find("\ron the device: ");
    ASSERT_NE(copied, std::string::npos) << split.err;
    ASSERT_NE(device, std::string::npos) << split.err;
    EXPECT_LT(copied, device) << split.err;
    // The device run counts the same 150 KiB.
    EXPECT_NE(split.err.find(" of 150.0 KiB", device), std::string::npos) << split.err;
}

TEST_F(CliTest, SyncIsAcceptedByBothCommandsAndChangesNoResult) {
    // The notice and the parts are the same as without --sync.
    const CliRun split =
        runCli(dir, {"split", "--sync", dir.file("source"), dir.file("parts/"), "100"});
    EXPECT_EQ(split.status, 0) << split.err;
    EXPECT_EQ(split.err, "Split " + dir.file("source") + " into 2 part(s) of 100 KB\n");

    // Here --sync follows the destination, and it is still taken as an option.
    const CliRun join = runCli(dir, {"join", dir.file("joined"), "--sync", part(1), part(2)});
    EXPECT_EQ(join.status, 0) << join.err;
    EXPECT_EQ(join.err, "Joined the files into " + dir.file("joined") + "\n");
    EXPECT_EQ(test::readFile(dir.file("joined")), test::readFile(dir.file("source")));

    const CliRun help = runCli(dir, {"--help"});
    // The help text tells what status 0 means when --sync is given.
    EXPECT_NE(help.out.find("exit status 0 then means the bytes are on the device"),
              std::string::npos);
}

// One language per run: Russian through and through where the locale asks for it.
TEST_F(RussianCliTest, RussianRunsSpeakRussianOnly) {
    // 1M exceeds the source, so the Russian size warning comes before the notice.
    const CliRun larger =
        runCli(dir, {"split", dir.file("source"), dir.file("parts/"), "1M"}, kRussian);
    EXPECT_EQ(larger.status, 0);
    EXPECT_EQ(larger.err,
              "Размер получаемых блоков не может быть больше размера файла\n"
              "Выбранный файл " +
                  dir.file("source") + " успешно разбит на 1 част(и/ей) по 1024 кб\n");

    const CliRun wrong =
        runCli(dir, {"split", dir.file("source"), dir.file("parts/"), "0"}, kRussian);
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err,
              "mervaro-cli: размер части '0' слишком мал: часть вмещает не меньше 1024 байт (1K)\n"
              "Подробнее: 'mervaro-cli --help'.\n");

    const CliRun same =
        runCli(dir, {"join", dir.file("source"), dir.file("source"), part(1)}, kRussian);
    EXPECT_EQ(same.status, 1);
    EXPECT_EQ(same.err, "mervaro-cli: создание '" + dir.file("source") +
                            "': это один из объединяемых файлов\n");

    // The usage lines use Russian placeholders.
    const CliRun help = runCli(dir, {"--help"}, kRussian);
    EXPECT_NE(help.out.find("mervaro-cli split [ПАРАМЕТР]... ИСТОЧНИК ПАПКА [РАЗМЕР]"),
              std::string::npos)
        << help.out;
}

TEST_F(RussianCliTest, ProgressWhenAskedForEvenOffATerminal) {
    const CliRun run = runCli(
        dir, {"split", "--progress", dir.file("source"), dir.file("parts/"), "100"}, kRussian);
    EXPECT_EQ(run.status, 0);
    // Progress starts at 0 B even in a Russian run, and the notice follows once the progress line
    // is blanked.
    EXPECT_TRUE(run.err.starts_with("\r0 B of 150.0 KiB")) << run.err;
    // Blanked before the notice, which starts on a clean line.
    EXPECT_TRUE(run.err.ends_with("\rВыбранный файл " + dir.file("source") +
                                  " успешно разбит на 2 част(и/ей) по 100 кб\n"))
        << run.err;

    // The join counts the bytes of its sources; -q drops the notice alone then.
    const CliRun join =
        runCli(dir, {"join", "-q", "--progress", dir.file("joined"), part(1), part(2)}, kRussian);
    EXPECT_EQ(join.status, 0);
    EXPECT_TRUE(join.err.starts_with("\r0 B of 150.0 KiB")) << join.err;
    EXPECT_TRUE(join.err.ends_with(" \r")) << "wiped, with no notice after it: " << join.err;
}

}  // namespace
}  // namespace mervaro

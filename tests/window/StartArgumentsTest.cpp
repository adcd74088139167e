/*
 * Checks how command-line arguments are read into an action, a file list, a split flag and a
 * problem text, and what reply each action gives before any window opens. Plain names open as
 * files, long options may be shortened, "--" ends the options, and help or version wins over
 * files. Any misuse empties the files and records a message. The reply is absent for opening, goes
 * to standard output with status 0 for help and version, and to standard error with status 2 for
 * misuse.
 */
#include "Version.h"
#include "window/StartArguments.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "window/StartReply.h"

namespace {

using mervaro::StartArguments;
using Action = StartArguments::Action;

// One row of the table: the arguments given, then the action, files, split flag and problem text
// expected back. The problem is empty whenever the arguments are accepted.
struct ArgumentsCase {
    const char* what;
    std::vector<std::string> arguments;
    Action action;
    std::vector<std::string> files;
    bool split;
    std::string problem;
};

// Gives gtest the row's label in place of a dump of its fields when a case fails.
void PrintTo(const ArgumentsCase& read, std::ostream* out) { *out << read.what; }

class StartArgumentsTest : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(StartArgumentsTest, ReadsWhatTheArgumentsAskFor) {
    const StartArguments read = mervaro::readStartArguments(GetParam().arguments);
    EXPECT_EQ(read.action, GetParam().action);
    EXPECT_EQ(read.files, GetParam().files);
    EXPECT_EQ(read.split, GetParam().split);
    EXPECT_EQ(read.problem, GetParam().problem);
}

// Among the rows, a lone "-" is kept as a file name, and "--sp", "--he" and "--v" are taken for
// split, help and version. "--help" after "a" still asks for help, with no files. "--split" takes
// one file only, given once, either as the next argument or after "=".
INSTANTIATE_TEST_SUITE_P(
    Arguments, StartArgumentsTest,
    ::testing::Values(
        ArgumentsCase{"Nothing", {}, Action::open, {}, false, ""},
        ArgumentsCase{
            "OnePart", {"/media/Section1.mvr"}, Action::open, {"/media/Section1.mvr"}, false, ""},
        ArgumentsCase{
            "SeveralFiles", {"a", "b c", "-"}, Action::open, {"a", "b c", "-"}, false, ""},
        ArgumentsCase{"Split",
                      {"--split", "/media/Section1.mvr"},
                      Action::open,
                      {"/media/Section1.mvr"},
                      true,
                      ""},
        ArgumentsCase{
            "SplitWithEquals", {"--split=видео.avi"}, Action::open, {"видео.avi"}, true, ""},
        ArgumentsCase{"SplitShortened", {"--sp", "a"}, Action::open, {"a"}, true, ""},
        ArgumentsCase{"NamesAfterTheEndOfOptions",
                      {"--", "--help", "-h"},
                      Action::open,
                      {"--help", "-h"},
                      false,
                      ""},
        ArgumentsCase{"Help", {"--help"}, Action::help, {}, false, ""},
        ArgumentsCase{"HelpShort", {"-h"}, Action::help, {}, false, ""},
        ArgumentsCase{"HelpShortened", {"--he"}, Action::help, {}, false, ""},
        ArgumentsCase{"HelpAfterAFile", {"a", "--help"}, Action::help, {}, false, ""},
        ArgumentsCase{"Version", {"--version"}, Action::version, {}, false, ""},
        ArgumentsCase{"VersionShortened", {"--v"}, Action::version, {}, false, ""},
        ArgumentsCase{"UnknownLongOption",
                      {"--joi", "a"},
                      Action::misuse,
                      {},
                      false,
                      "нераспознанный параметр '--joi'"},
        ArgumentsCase{
            "UnknownShortOption", {"-x"}, Action::misuse, {}, false, "неверный параметр '-x'"},
        ArgumentsCase{"VersionWithAValue",
                      {"--version=2"},
                      Action::misuse,
                      {},
                      false,
                      "параметр '--version' не допускает аргумента"},
        ArgumentsCase{"SplitWithoutAFile",
                      {"--split"},
                      Action::misuse,
                      {},
                      false,
                      "параметру '--split' нужен файл"},
        ArgumentsCase{"SplitTwice",
                      {"--split", "a", "--split", "b"},
                      Action::misuse,
                      {},
                      false,
                      "параметр '--split' указан дважды"},
        ArgumentsCase{"SplitWithTwoFiles",
                      {"--split", "a", "b"},
                      Action::misuse,
                      {},
                      false,
                      "с параметром '--split' открывается один файл, а не 2"}),
    [](const ::testing::TestParamInfo<ArgumentsCase>& tested) { return tested.param.what; });

TEST(StartReplyTest, TheWindowOpensWithoutAReply) {
    // Opening files is left to the window, so no reply comes back.
    EXPECT_FALSE(mervaro::replyWithoutWindow(mervaro::readStartArguments({"a"})));
}

TEST(StartReplyTest, HelpAndVersionGoToStandardOutputWithSuccess) {
    const auto help = mervaro::replyWithoutWindow(mervaro::readStartArguments({"--help"}));
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->text.starts_with("Использование:\n  mervaro [ФАЙЛ]...\n"));
    EXPECT_NE(help->text.find("\n      --split ФАЙЛ  "), std::string::npos);
    EXPECT_FALSE(help->error);
    EXPECT_EQ(help->status, 0);

    const auto version = mervaro::replyWithoutWindow(mervaro::readStartArguments({"--version"}));
    ASSERT_TRUE(version);
    // MERVARO_VERSION is joined to the literals around it at compile time, so the reply must begin
    // with the program name and that version.
    EXPECT_TRUE(version->text.starts_with("mervaro " MERVARO_VERSION "\nCopyright (C) "));
    EXPECT_FALSE(version->error);
    EXPECT_EQ(version->status, 0);
}

TEST(StartReplyTest, MisuseSaysWhatWasWrongOnStandardErrorWithStatus2) {
    // The reply puts the program name before the problem and adds a line pointing to help.
    const auto misuse = mervaro::replyWithoutWindow(mervaro::readStartArguments({"--joi"}));
    ASSERT_TRUE(misuse);
    EXPECT_EQ(misuse->text,
              "mervaro: нераспознанный параметр '--joi'\nПодробнее: 'mervaro --help'.\n");
    EXPECT_TRUE(misuse->error);
    EXPECT_EQ(misuse->status, 2);
}

}  // namespace

#include "window/StartArguments.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "window/StartReply.h"

namespace {

using mervaro::StartArguments;
using Action = StartArguments::Action;

struct Case {
    const char* what;
    std::vector<std::string> arguments;
    Action action;
    std::vector<std::string> files;
    bool split;
    std::string problem;
};

void PrintTo(const Case& read, std::ostream* out) { *out << read.what; }

class StartArgumentsTest : public ::testing::TestWithParam<Case> {};

TEST_P(StartArgumentsTest, ReadsWhatTheArgumentsAskFor) {
    const StartArguments read = mervaro::readStartArguments(GetParam().arguments);
    EXPECT_EQ(read.action, GetParam().action);
    EXPECT_EQ(read.files, GetParam().files);
    EXPECT_EQ(read.split, GetParam().split);
    EXPECT_EQ(read.problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, StartArgumentsTest,
    ::testing::Values(
        Case{"Nothing", {}, Action::open, {}, false, ""},
        Case{"OnePart", {"/media/Section1.mvr"}, Action::open, {"/media/Section1.mvr"}, false, ""},
        Case{"SeveralFiles", {"a", "b c", "-"}, Action::open, {"a", "b c", "-"}, false, ""},
        Case{"Split",
             {"--split", "/media/Section1.mvr"},
             Action::open,
             {"/media/Section1.mvr"},
             true,
             ""},
        Case{"SplitWithEquals", {"--split=видео.avi"}, Action::open, {"видео.avi"}, true, ""},
        Case{"SplitShortened", {"--sp", "a"}, Action::open, {"a"}, true, ""},
        Case{"NamesAfterTheEndOfOptions",
             {"--", "--help", "-h"},
             Action::open,
             {"--help", "-h"},
             false,
             ""},
        Case{"Help", {"--help"}, Action::help, {}, false, ""},
        Case{"HelpShort", {"-h"}, Action::help, {}, false, ""},
        Case{"HelpShortened", {"--he"}, Action::help, {}, false, ""},
        Case{"HelpAfterAFile", {"a", "--help"}, Action::help, {}, false, ""},
        Case{"Version", {"--version"}, Action::version, {}, false, ""},
        Case{"VersionShortened", {"--v"}, Action::version, {}, false, ""},
        Case{"UnknownLongOption",
             {"--joi", "a"},
             Action::misuse,
             {},
             false,
             "нераспознанный параметр '--joi'"},
        Case{"UnknownShortOption", {"-x"}, Action::misuse, {}, false, "неверный параметр '-x'"},
        Case{"VersionWithAValue",
             {"--version=2"},
             Action::misuse,
             {},
             false,
             "параметр '--version' не допускает аргумента"},
        Case{"SplitWithoutAFile",
             {"--split"},
             Action::misuse,
             {},
             false,
             "параметру '--split' нужен файл"},
        Case{"SplitTwice",
             {"--split", "a", "--split", "b"},
             Action::misuse,
             {},
             false,
             "параметр '--split' указан дважды"},
        Case{"SplitWithTwoFiles",
             {"--split", "a", "b"},
             Action::misuse,
             {},
             false,
             "с параметром '--split' открывается один файл, а не 2"}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.what; });

TEST(StartReplyTest, TheWindowOpensWithoutAReply) {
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
    EXPECT_TRUE(version->text.starts_with("mervaro " MERVARO_VERSION "\nCopyright (C) "));
    EXPECT_FALSE(version->error);
    EXPECT_EQ(version->status, 0);
}

TEST(StartReplyTest, MisuseSaysWhatWasWrongOnStandardErrorWithStatus2) {
    const auto misuse = mervaro::replyWithoutWindow(mervaro::readStartArguments({"--joi"}));
    ASSERT_TRUE(misuse);
    EXPECT_EQ(misuse->text,
              "mervaro: нераспознанный параметр '--joi'\nПодробнее: 'mervaro --help'.\n");
    EXPECT_TRUE(misuse->error);
    EXPECT_EQ(misuse->status, 2);
}

}  // namespace

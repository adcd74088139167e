#include "window/FailureText.h"

#include <gtest/gtest.h>

#include "commands/Failure.h"
#include "commands/StopRequest.h"

namespace {

using mervaro::Failure;

struct Case {
    const char* what;
    Failure failure;
    const char* split;
    const char* join;
};

class FailureTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(FailureTextTest, NamesTheCommandThenThePathAndTheReasonOneLineEach) {
    EXPECT_EQ(mervaro::splitFailureText(GetParam().failure), GetParam().split);
    EXPECT_EQ(mervaro::joinFailureText(GetParam().failure), GetParam().join);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailureTextTest,
    ::testing::Values(
        Case{"WithAPath",
             Failure("create", "/media/stick/parts/Section3.mvr", "Read-only file system"),
             "Не удалось разбить файл на части.\n'/media/stick/parts/Section3.mvr'\nRead-only "
             "file system",
             "Не удалось соединить файлы.\n'/media/stick/parts/Section3.mvr'\nRead-only file "
             "system"},
        // A line break in a name would otherwise look like the start of the reason.
        Case{"WithALineBreakInThePath",
             Failure("open", "Часть\n1", "Нет такого файла или каталога"),
             "Не удалось разбить файл на части.\n'Часть\\n1'\nНет такого файла или каталога",
             "Не удалось соединить файлы.\n'Часть\\n1'\nНет такого файла или каталога"},
        Case{"WithoutAPath", Failure("check part size", "", "a part size of 0 KB or less"),
             "Не удалось разбить файл на части.\na part size of 0 KB or less",
             "Не удалось соединить файлы.\na part size of 0 KB or less"},
        Case{"Stopped", mervaro::interrupted(), "Разбиение файла на части прервано.",
             "Соединение файлов прервано."}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.what; });

}  // namespace

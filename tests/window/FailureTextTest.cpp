#include "window/Messages.h"

#include <cerrno>
#include <ostream>

#include <gtest/gtest.h>

#include "commands/Failure.h"
#include "commands/StopRequest.h"

namespace {

using mervaro::Failure;
using mervaro::Operation;
using mervaro::Reason;

struct Case {
    const char* what;
    Failure failure;
    std::string split;
    std::string join;
};

void PrintTo(const Case& failure, std::ostream* out) { *out << failure.what; }

class FailureTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(FailureTextTest, NamesTheCommandThenThePathAndTheReasonOneLineEach) {
    EXPECT_EQ(mervaro::splitFailureText(GetParam().failure, "64"), GetParam().split);
    EXPECT_EQ(mervaro::joinFailureText(GetParam().failure), GetParam().join);
}

// The system's reason in its own words, whatever they are here.
const std::string readOnly = mervaro::systemReason(EROFS);
const std::string missing = mervaro::systemReason(ENOENT);

INSTANTIATE_TEST_SUITE_P(
    Failures, FailureTextTest,
    ::testing::Values(
        Case{"WithAPath",
             Failure::system(Operation::create, "/media/stick/parts/Section3.mvr", EROFS),
             "Не удалось разбить файл на части.\n'/media/stick/parts/Section3.mvr'\n" + readOnly,
             "Не удалось соединить файлы.\n'/media/stick/parts/Section3.mvr'\n" + readOnly},
        // A line break in a name would otherwise look like the start of the reason.
        Case{"WithALineBreakInThePath", Failure::system(Operation::open, "Часть\n1", ENOENT),
             "Не удалось разбить файл на части.\n'Часть\\n1'\n" + missing,
             "Не удалось соединить файлы.\n'Часть\\n1'\n" + missing},
        Case{"WithoutAPath", Failure::rule(Operation::none, "", Reason::partSizeTooSmall),
             "Не удалось разбить файл на части.\nРазмером части в 0 кб или меньше файл не "
             "разбить",
             "Не удалось соединить файлы.\nРазмером части в 0 кб или меньше файл не разбить"},
        Case{"Stopped", mervaro::interrupted(), "Разбиение файла на части прервано.",
             "Соединение файлов прервано."}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.what; });

struct ReasonCase {
    Reason reason;
    const char* detail;
    const char* words;
};

void PrintTo(const ReasonCase& reason, std::ostream* out) {
    *out << static_cast<int>(reason.reason);
}

class ReasonTextTest : public ::testing::TestWithParam<ReasonCase> {};

// Each of the engine's own reasons in Russian; names and typed texts quoted, so that one
// holding a line break stays on its line.
TEST_P(ReasonTextTest, WordsTheEnginesOwnReasonInRussian) {
    const Failure failure =
        Failure::rule(Operation::create, "x", GetParam().reason, GetParam().detail);
    EXPECT_EQ(mervaro::reasonText(failure, " 6\n4"), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, ReasonTextTest,
    ::testing::Values(
        ReasonCase{Reason::notUnicode, "", "Имя не записано в кодировке UTF-8"},
        ReasonCase{Reason::deviceName, "", "Это имя Windows оставляет за устройством"},
        ReasonCase{Reason::sizeUnknown, "", "Размер файла нельзя узнать, не прочитав его"},
        ReasonCase{Reason::nothingStored, "", "Не удалось записать ни одного байта"},
        ReasonCase{Reason::endedEarly, "", "Файл закончился раньше, чем указывал его размер"},
        ReasonCase{Reason::partSizeNotANumber, "",
                   "Размер части ' 6\\n4' не является целым числом от -2147483648 до 2147483647"},
        ReasonCase{Reason::partSizeTooSmall, "",
                   "Размером части в 0 кб или меньше файл не разбить"},
        ReasonCase{Reason::isTheSource, "", "Это и есть разбиваемый файл"},
        ReasonCase{Reason::isAnEarlierPart, "/parts/Section1.mvr",
                   "Это тот же файл, что и записанная раньше часть '/parts/Section1.mvr'"},
        ReasonCase{Reason::isASource, "", "Это один из соединяемых файлов"},
        ReasonCase{Reason::interrupted, "", "Команда прервана"}),
    [](const ::testing::TestParamInfo<ReasonCase>& info) {
        return std::to_string(static_cast<int>(info.param.reason));
    });

TEST(ReasonTextTest, LeavesTheSystemsReasonInItsOwnWords) {
    EXPECT_EQ(mervaro::reasonText(Failure::system(Operation::read, "x", ENOENT)),
              mervaro::systemReason(ENOENT));
}

}  // namespace

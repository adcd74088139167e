/*
 * Checks the Russian texts the window shows for an engine Failure. splitFailureText and
 * joinFailureText give the command's heading, the quoted path and the reason, each on its own
 * line, while reasonText words the reason alone. Three parameterised suites build failures with
 * Failure::system, Failure::rule or Failure::about and compare the whole string exactly. Plain
 * tests cover reasons that read the extra fields item, available and last.
 */
#include "window/Messages.h"

#include <cerrno>
#include <cstdint>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/Failure.h"
#include "engine/StopRequest.h"

namespace {

using mervaro::Failure;
using mervaro::Operation;
using mervaro::Reason;

// One failure with the exact text each command must give for it; what names the instance in
// gtest's output and in the test's name.
struct Case {
    const char* what;
    Failure failure;
    std::string split;
    std::string join;
};

// gtest prints a failing parameter through PrintTo; printing only the name keeps the message short
// instead of dumping the Failure's bytes.
void PrintTo(const Case& failure, std::ostream* out) { *out << failure.what; }

class FailureTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(FailureTextTest, NamesTheCommandThenThePathAndTheReasonOneLineEach) {
    // Only the split text is given the typed part size, "64"; no reason in these cases quotes it,
    // so each case's two expected texts differ only in their heading.
    EXPECT_EQ(mervaro::splitFailureText(GetParam().failure, "64"), GetParam().split);
    EXPECT_EQ(mervaro::joinFailureText(GetParam().failure), GetParam().join);
}

// The system's reason in its own words, whatever they are here.
const std::string readOnly = mervaro::systemReason(EROFS);
// Used for the line-break case, so the expected text holds whatever this system says for a missing
// file.
const std::string missing = mervaro::systemReason(ENOENT);

// A failure about part 2 with two 64-digit hex checksums; expected and found are set after
// Failure::about, which takes only the number, path and reason.
Failure damagedPart() {
    Failure failure = Failure::about(2, "/media/stick/Section2.mvr", Reason::partDamaged);
    failure.expected = std::string(64, 'f');
    failure.found = std::string(64, 'e');
    return failure;
}

// Both digests appear in full, the expected one first, then the one found.
const std::string damagedWords = "Часть 2 повреждена: её контрольная сумма SHA-256 должна быть " +
                                 std::string(64, 'f') + ", а она " + std::string(64, 'e');

// The last argument names each instance by Case::what, so those names must be unique and valid in
// a test name. The Stopped case shows an interruption gives one heading line, with no path or
// reason.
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
        Case{"DamagedPart", damagedPart(),
             "Не удалось разбить файл на части.\n'/media/stick/Section2.mvr'\n" + damagedWords,
             "Не удалось соединить файлы.\n'/media/stick/Section2.mvr'\n" + damagedWords},
        Case{"Stopped", mervaro::interrupted(), "Разбиение файла на части прервано.",
             "Соединение файлов прервано."}),
    [](const ::testing::TestParamInfo<Case>& tested) { return tested.param.what; });

// detail is passed to Failure::rule as its optional fourth argument; only isAnEarlierPart uses it
// here, to quote the earlier part.
struct ReasonCase {
    Reason reason;
    const char* detail;
    const char* words;
};

// Prints the reason as its underlying number.
void PrintTo(const ReasonCase& reason, std::ostream* out) {
    *out << static_cast<int>(reason.reason);
}

class ReasonTextTest : public ::testing::TestWithParam<ReasonCase> {};

// Each of the engine's own reasons in Russian; names and typed texts quoted, so that one
// holding a line break stays on its line.
TEST_P(ReasonTextTest, WordsTheEnginesOwnReasonInRussian) {
    // The path "x" never appears in the expected words, since reasonText returns the reason
    // without the path.
    const Failure failure =
        Failure::rule(Operation::create, "x", GetParam().reason, GetParam().detail);
    // " 6\n4" is the typed part size; only partSizeNotANumber quotes it, and its expected text
    // shows the line break escaped as \n inside the quotes.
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
        ReasonCase{Reason::danglingLink, "",
                   "Это символическая ссылка, которая никуда не ведёт: через неё файл не "
                   "создаётся"},
        ReasonCase{Reason::notRegularFile, "", "Это не обычный файл, а канал или устройство"},
        ReasonCase{Reason::isAnEarlierPart, "/parts/Section1.mvr",
                   "Это тот же файл, что и записанная раньше часть '/parts/Section1.mvr'"},
        ReasonCase{Reason::isASource, "", "Это один из соединяемых файлов"},
        ReasonCase{Reason::isAFileOfTheSet, "",
                   "Это файл контрольных сумм соединяемого набора, он был бы потерян. Видимо, "
                   "конечный файл не указан"},
        ReasonCase{Reason::interrupted, "", "Команда прервана"}),
    [](const ::testing::TestParamInfo<ReasonCase>& tested) {
        // Names each instance by the enum's number, so each reason can appear only once in this
        // list.
        return std::to_string(static_cast<int>(tested.param.reason));
    });

TEST(ReasonTextTest, LeavesTheSystemsReasonInItsOwnWords) {
    // A read failure's reason is the system's text unchanged, with no prefix.
    EXPECT_EQ(mervaro::reasonText(Failure::system(Operation::read, "x", ENOENT)),
              mervaro::systemReason(ENOENT));
}

TEST(ReasonTextTest, AFailedFlushSaysTheWrittenBytesDidNotReachTheDevice) {
    // A flush failure gets a prefix before the system's words, unlike the read failure above.
    EXPECT_EQ(mervaro::reasonText(Failure::system(Operation::flush, "x", EIO)),
              "Записанное не удалось сохранить на устройстве: " + mervaro::systemReason(EIO));
}

// A refusal for room names what would not fit: the bytes, or the largest part size that does.
TEST(ReasonTextTest, ARefusalForRoomNamesWhatWouldNotFit) {
    // For noRoom, item is the bytes to write and available the free bytes; both are shown as plain
    // numbers.
    Failure noRoom = Failure::rule(Operation::create, "/media/stick/", Reason::noRoom);
    noRoom.item = 41943040;
    noRoom.available = 16777216;
    EXPECT_EQ(mervaro::reasonText(noRoom),
              "Недостаточно места: нужно записать 41943040 байт, а свободно 16777216");
    Failure parts =
        Failure::rule(Operation::create, "/media/stick/", Reason::partTooLargeForFileSystem);
    // Here item is the largest file the file system holds, in bytes; the text offers whole
    // kilobytes that fit: 4294967295 / 1024 = 4194303, the remaining 1023 bytes dropped.
    parts.item = 4294967295;
    EXPECT_EQ(mervaro::reasonText(parts),
              "Файловая система не хранит файлов размером с часть: подойдут части не больше "
              "4194303 кб");
    Failure file =
        Failure::rule(Operation::create, "/media/stick/x", Reason::fileTooLargeForFileSystem);
    // For the whole file the same limit is shown in bytes, as it is.
    file.item = 4294967295;
    EXPECT_EQ(mervaro::reasonText(file),
              "Файловая система не хранит файлов больше 4294967295 байт");
}

TEST(ReasonTextTest, AnEarlierChecksumFileThatStaysSaysSo) {
    // A failed removal of the earlier checksum file has its own prefix before the system's reason.
    EXPECT_EQ(mervaro::reasonText(Failure::system(Operation::remove, "p/Section.sha256", EACCES)),
              "Прежний файл контрольных сумм не удалось удалить: " + mervaro::systemReason(EACCES));
}

// Adds item, the part or line number passed to Failure::about.
struct SetCase {
    Reason reason;
    std::int64_t item;
    const char* detail;
    const char* words;
};

void PrintTo(const SetCase& reason, std::ostream* out) { *out << static_cast<int>(reason.reason); }

class SetReasonTextTest : public ::testing::TestWithParam<SetCase> {};

// Digits unlike damagedPart's, so the expected and found checksums can't be mistaken for each
// other in the text.
const std::string expectedHex(64, 'a');
const std::string foundHex(64, '0');

// The reasons about a set of parts and its checksum file name the part or the line, and a
// damaged part both checksums.
TEST_P(SetReasonTextTest, NamesThePartOrTheLineAndBothChecksums) {
    // Every case gets the same checksums and last; only the reasons that use them show them.
    Failure failure =
        Failure::about(GetParam().item, "p/Section7.mvr", GetParam().reason, GetParam().detail);
    failure.expected = expectedHex;
    failure.found = foundHex;
    // partsFollowShortPart shows the range from detail to last: 'p/Section14.mvr' …
    // 'p/Section20.mvr'.
    failure.last = "p/Section20.mvr";
    EXPECT_EQ(mervaro::reasonText(failure), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, SetReasonTextTest,
    ::testing::Values(
        SetCase{Reason::notRereadable, 0, "",
                "Контрольную сумму не посчитать: ни читаемый, ни записываемый файл нельзя "
                "прочитать ещё раз"},
        SetCase{Reason::checksumLineMalformed, 0, "",
                "В файле контрольных сумм нет ни одной части"},
        SetCase{Reason::checksumLineMalformed, 3, "",
                "Строка 3 файла контрольных сумм не из 64 шестнадцатеричных цифр, разделителя и "
                "имени файла"},
        SetCase{Reason::checksumNameNotPlain, 2, "../outside\n.bin",
                "Строка 2 файла контрольных сумм называет не простое имя файла в папке частей: "
                "'../outside\\n.bin'"},
        SetCase{Reason::checksumLineTooLong, 4, "",
                "Строка 4 файла контрольных сумм слишком длинная"},
        SetCase{Reason::checksumTooManyLines, 0, "",
                "В файле контрольных сумм больше строк, чем может быть частей"},
        SetCase{Reason::checksumNotThePart, 2, "Section3.mvr",
                "Строка 2 файла контрольных сумм называет 'Section3.mvr', а не часть 2"},
        SetCase{Reason::noChecksumFile, 0, "", "Файла контрольных сумм нет"},
        SetCase{Reason::checksumNameUnwritable, 0, "a\nb",
                "Имя 'a\\nb' нельзя записать в файл контрольных сумм"},
        SetCase{Reason::checksumCountDiffers, 0, "",
                "Контрольных сумм не столько же, сколько соединяемых файлов"},
        SetCase{Reason::partDamaged, 7, "",
                "Часть 7 повреждена: её контрольная сумма SHA-256 должна быть aaaaaaaaaaaaaaaa"
                "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa, а она 000000000000000000000000"
                "0000000000000000000000000000000000000000"},
        SetCase{Reason::wholeDamaged, 0, "",
                "Каждая часть совпала со своей контрольной суммой, но соединённый файл нет: его "
                "контрольная сумма SHA-256 должна быть aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
                "aaaaaaaaaaaaaaaaaaaaaaaa, а она 0000000000000000000000000000000000000000000000"
                "000000000000000000"},
        SetCase{Reason::noParts, 1, "", "Нет ни одной части с таким началом имени"},
        SetCase{Reason::partMissing, 5, "", "Нет части 5"},
        SetCase{Reason::partIsLink, 2, "",
                "Часть 2 — ссылка на другой файл, а набор частей читается только из его "
                "собственных файлов"},
        SetCase{Reason::partsFollowShortPart, 13, "p/Section14.mvr",
                "Часть 13 короче частей перед ней, но за ней есть 'p/Section14.mvr' … "
                "'p/Section20.mvr': похоже, они остались от другого разбиения"},
        SetCase{Reason::partLongerThanFirst, 3, "",
                "Часть 3 длиннее части 1, а разбиение таких не делает"},
        SetCase{Reason::lastPartEmpty, 9, "", "Последняя часть, 9, пуста: набор частей оборван"},
        SetCase{Reason::partNotRegularFile, 2, "",
                "Часть 2 — не обычный файл, а канал или устройство"},
        SetCase{Reason::namesAPartOfTheSet, 13, "",
                "Это стало бы частью 13 соединяемого набора, какой не делало ни одно разбиение. "
                "Видимо, конечный файл не указан"},
        SetCase{Reason::checksumSecondWhole, 9, "",
                "Строка 9 файла контрольных сумм — вторая строка для всего файла, а она может "
                "быть одна"},
        SetCase{Reason::partsOfTwoSets, 0, "p/Section1 (1).mvr",
                "Это часть другого набора, чем 'p/Section1 (1).mvr': соединённый файл смешал бы "
                "два набора"},
        SetCase{Reason::partSkipped, 3, "",
                "В списке пропущена часть 3 набора: в соединённом файле её бы не было"}),
    [](const ::testing::TestParamInfo<SetCase>& tested) {
        // The reason's number alone would repeat for the two checksumLineMalformed cases, so the
        // item is appended to keep the names distinct.
        return std::to_string(static_cast<int>(tested.param.reason)) + "_" +
               std::to_string(tested.param.item);
    });

// A join its recovery data cannot complete says how many parts are lost and how many of them
// the data could rebuild.
TEST(LostPartsTextTest, SaysHowManyAreLostAndHowManyCouldBeRebuilt) {
    // For tooManyLost, item is the count of missing or damaged parts and available how many the
    // recovery data can rebuild: 4 against 3.
    Failure failure = Failure::about(4, "p/Section2.mvr", Reason::tooManyLost);
    failure.available = 3;
    // The join text keeps the three-line form: heading, quoted path, then the reason with both
    // counts.
    EXPECT_EQ(mervaro::joinFailureText(failure),
              "Не удалось соединить файлы.\n'p/Section2.mvr'\nНедостающих или повреждённых "
              "частей: 4, а данные для восстановления могут восстановить не больше 3");
}

}  // namespace

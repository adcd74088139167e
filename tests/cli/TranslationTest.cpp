/*
 * Checks the texts the user reads. translated looks a text up in the catalogue of the language
 * that speak selected and falls back to the English text. failureText words a Failure from its
 * operation, path, reason, item and detail fields. The notice functions fill in the results of a
 * split or a join, and filled substitutes numbered placeholders. MessageCatalogue finds nothing in
 * data that is not a catalogue. speak sets a language that every later call shares.
 */
#include "cli/Translation.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/MessageCatalogue.h"
#include "cli/OutcomeWords.h"

namespace mervaro {
namespace {

class TranslationTest : public ::testing::Test {
protected:
    // speak changes a setting that later tests see, so putting English back keeps each test from
    // depending on the order the tests run in.
    void TearDown() override { speak(Language::english); }
};

TEST_F(TranslationTest, EnglishIsTheSourcesOwnText) {
    speak(Language::english);
    EXPECT_STREQ(translated("open"), "open");
    EXPECT_EQ(failureText(Failure::rule(Operation::create, "d", Reason::isASource)),
              "create 'd': it is one of the files being joined");
}

TEST_F(TranslationTest, RussianComesFromTheBuiltInCatalogueAndLeavesUnknownTextsEnglish) {
    speak(Language::russian);
    EXPECT_STREQ(translated("open"), "открытие");
    // A text missing from the catalogue comes back unchanged.
    EXPECT_STREQ(translated("no such text"), "no such text");
    EXPECT_EQ(failureText(Failure::about(1, "Section1.mvr", Reason::isAPartOfTheSet)),
              "'Section1.mvr' — часть 1 объединяемых частей, она была бы потеряна: не пропущен "
              "ли конечный файл? Он идёт первым: mervaro-cli join DEST SOURCE...");
    // The kilobytes text is inserted as given, so "$1" stays literal rather than being read as a
    // placeholder.
    EXPECT_EQ(splitNotice("a b", 3, "$1"),
              "Выбранный файл a b успешно разбит на 3 част(и/ей) по $1 кб");
    EXPECT_EQ(joinNotice("d", false),
              "Соединение файла произошло успешно. В результате образован файл: d");
    // With true, a sentence is added saying the old file was overwritten in place.
    EXPECT_EQ(joinNotice("d", true),
              "Соединение файла произошло успешно. В результате образован файл: d. Он записан "
              "поверх прежнего на его месте: новый файл не сохранил бы его другие имена, "
              "владельца или папку");
    EXPECT_EQ(missingInputText(InputMissing::Input::partPrefix), "Некоторые поля не заполнены!");
    EXPECT_EQ(missingInputText(InputMissing::Input::sources),
              "Не выбраны файлы для объединения или не указан конечный файл!");
    EXPECT_EQ(failureText(Failure::rule(Operation::create, "p/Section2.mvr",
                                        Reason::isAnEarlierPart, "p/Section1.mvr")),
              "создание 'p/Section2.mvr': это тот же файл, что и 'p/Section1.mvr', записанный "
              "перед ним");
    EXPECT_EQ(failureText(Failure::rule(Operation::none, "", Reason::interrupted)), "прервано");
    Failure lost = Failure::about(4, "p/Section2.mvr", Reason::tooManyLost);
    // available is set after construction and is worded next to the item count: 4 lost against 3
    // that can be rebuilt.
    lost.available = 3;
    EXPECT_EQ(failureText(lost),
              "недостающих или повреждённых частей: 4; данные для восстановления могут "
              "восстановить не больше 3");
    Failure parts = Failure::rule(Operation::create, "p/", Reason::partTooLargeForFileSystem);
    // item holds the largest part size that fits. 4294967295 equals the fat32 named size, so that
    // name is added.
    parts.item = 4294967295;
    EXPECT_EQ(failureText(parts),
              "создание 'p/': её файловая система не хранит файлов размером с часть: подойдут "
              "части не больше 4294967295 байт, размер fat32");
    Failure damaged = Failure::about(7, "p/Section7.mvr", Reason::partDamaged);
    damaged.expected = "aa";
    damaged.found = "bb";
    EXPECT_EQ(failureText(damaged),
              "часть 7 'p/Section7.mvr' повреждена: ожидалась сумма aa, найдена bb");
    // A system failure ends in the platform's text for its error number, which varies by system,
    // so only the prefix is checked.
    EXPECT_TRUE(failureText(Failure::system(Operation::flush, "d", 5))
                    .starts_with("сброс на устройство 'd': "));
    EXPECT_TRUE(failureText(Failure::system(Operation::remove, "p/Section.sha256", 13))
                    .starts_with("удаление 'p/Section.sha256': "));
    EXPECT_EQ(failureText(Failure::about(2, "p/Section2.mvr", Reason::partIsLink)),
              "часть 2 'p/Section2.mvr' — ссылка на другой файл: набор соединяется только из его "
              "собственных файлов");
    EXPECT_EQ(failureText(Failure::rule(Operation::create, "d/a.bin", Reason::danglingLink)),
              "создание 'd/a.bin': запись через символическую ссылку, которая никуда не ведёт, не "
              "выполняется");
    EXPECT_EQ(
        failureText(Failure::rule(Operation::open, "p/Section.sha256", Reason::notRegularFile)),
        "открытие 'p/Section.sha256': это не обычный файл");
    // item is the line number 1048577. With the operation set to create, the text names the
    // operation instead of a line.
    Failure tooMany = Failure::about(1048577, "p/Section.sha256", Reason::checksumTooManyLines);
    tooMany.operation = Operation::create;
    EXPECT_EQ(failureText(tooMany),
              "создание 'p/Section.sha256': в файле контрольных сумм может быть не больше 1048575 "
              "частей");
}

// Parts too large for a file system are refused with the largest that fits, by name where a
// named size is that large, as FAT's largest file is fat32.
TEST_F(TranslationTest, APartTooLargeForAFileSystemNamesTheSizeThatFits) {
    speak(Language::english);
    Failure parts =
        Failure::rule(Operation::create, "/media/stick/", Reason::partTooLargeForFileSystem);
    parts.item = 4294967295;
    EXPECT_EQ(failureText(parts),
              "create '/media/stick/': its file system holds no file as large as a part: parts "
              "of at most 4294967295 bytes fit, the size fat32");
    // 2147483647 matches no named size, so no name is appended.
    parts.item = 2147483647;
    EXPECT_EQ(failureText(parts),
              "create '/media/stick/': its file system holds no file as large as a part: parts "
              "of at most 2147483647 bytes fit");
}

// A failure about a part of a set or a line of its checksum file is worded whole, naming the
// part or the line; the others name their operation and path first.
TEST_F(TranslationTest, EachReasonOfASetHasItsEnglishWords) {
    speak(Language::english);
    // Gives detail a default so the cases below stay short.
    const auto about = [](std::int64_t item, const std::string& path, Reason reason,
                          const std::string& detail = {}) {
        return Failure::about(item, path, reason, detail);
    };
    Failure damaged = about(7, "p/Section7.mvr", Reason::partDamaged);
    damaged.operation = Operation::read;
    damaged.expected = "aa";
    damaged.found = "bb";
    Failure follow = about(13, "p/Section13.mvr", Reason::partsFollowShortPart, "p/Section14.mvr");
    // detail holds the first part that follows and last holds the final one, worded as a range.
    follow.last = "p/Section20.mvr";
    Failure followOne = follow;
    // When last equals detail, the singular wording names the part once.
    followOne.last = followOne.detail;
    // The whole's line is one of the lines a checksum file may have.
    Failure tooMany = about(1048577, "p/Section.sha256", Reason::checksumTooManyLines);
    // The same limit, now met while writing, is worded with the operation in place of the line.
    Failure tooManyToWrite = tooMany;
    tooManyToWrite.operation = Operation::create;
    // A damaged whole is a rule failure, so its text begins with the operation and path.
    Failure whole = Failure::rule(Operation::write, "out", Reason::wholeDamaged);
    whole.expected = "aa";
    whole.found = "bb";
    Failure lost = about(4, "p/Section2.mvr", Reason::tooManyLost);
    lost.available = 3;
    struct Case {
        Failure failure;
        std::string text;
    };
    // Item 0 and item 2 give different wordings for checksumLineMalformed: 0 stands for the whole
    // file listing no part, any other item for that line.
    const Case cases[] = {
        {damaged, "part 7 'p/Section7.mvr' is damaged: expected aa, found bb"},
        {follow,
         "part 13 of 'p/' is shorter than the parts before it, but 'p/Section14.mvr' … "
         "'p/Section20.mvr' follow it: they look left from another split"},
        {followOne,
         "part 13 of 'p/' is shorter than the parts before it, but 'p/Section14.mvr' follows "
         "it: it looks left from another split"},
        {about(1, "pSection1.mvr", Reason::noParts), "no part named 'pSection1.mvr'"},
        {about(4, "p/Section4.mvr", Reason::partMissing), "part 4 is missing: 'p/Section4.mvr'"},
        {about(2, "p/Section2.mvr", Reason::partIsLink),
         "part 2 'p/Section2.mvr' is a link to another file: a set is joined only from files of "
         "its own"},
        {Failure::rule(Operation::create, "d/harmless.bin", Reason::danglingLink),
         "create 'd/harmless.bin': not writing through a symbolic link that points nowhere"},
        {Failure::rule(Operation::open, "p/Section.sha256", Reason::notRegularFile),
         "open 'p/Section.sha256': it is not a regular file"},
        {about(3, "p/Section3.mvr", Reason::partLongerThanFirst),
         "part 3 'p/Section3.mvr' is longer than part 1: the parts are not of one split"},
        {about(5, "p/Section5.mvr", Reason::lastPartEmpty),
         "part 5 'p/Section5.mvr', the last, is empty: the set was cut short"},
        {about(0, "s", Reason::checksumLineMalformed),
         "'s': not a checksum file: it lists no part"},
        {about(2, "s", Reason::checksumLineMalformed),
         "'s', line 2: not a checksum line: 64 hexadecimal digits, two spaces and a file name"},
        {about(3, "s", Reason::checksumNameNotPlain, "a\nb"),
         "'s', line 3: 'a\\nb' is no plain file name of the parts' folder"},
        {about(4, "s", Reason::checksumLineTooLong),
         "'s', line 4: the line is longer than 1024 bytes"},
        {tooMany, "'p/Section.sha256', line 1048577: a checksum file lists at most 1048575 parts"},
        {tooManyToWrite, "create 'p/Section.sha256': a checksum file lists at most 1048575 parts"},
        {about(2, "s", Reason::checksumNotThePart, "Section3.mvr"),
         "'s', line 2: 'Section3.mvr' is not part 2 of this set"},
        {Failure::rule(Operation::create, "s", Reason::checksumNameUnwritable, "a\nb"),
         "create 's': the name 'a\\nb' cannot stand on a line of a checksum file"},
        {Failure::rule(Operation::open, "s", Reason::noChecksumFile),
         "open 's': there is no checksum file; split --checksums writes one"},
        {Failure::rule(Operation::none, "", Reason::checksumCountDiffers),
         "the checksums are not one for each file"},
        {Failure::rule(Operation::read, "-", Reason::notRereadable),
         "read '-': it cannot be read a second time to compute its checksum"},
        {whole,
         "write 'out': the joined file does not have the checksum of the whole: expected aa, "
         "found bb"},
        {Failure::rule(Operation::flush, "out", Reason::interrupted), "flush 'out': interrupted"},
        {about(13, "Section13.mvr", Reason::namesAPartOfTheSet),
         "'Section13.mvr' would be part 13 of the parts being joined, a part no split made: was "
         "the destination left out? It comes first: mervaro-cli join DEST SOURCE..."},
        {about(0, "Section.sha256", Reason::isAFileOfTheSet),
         "'Section.sha256' holds the checksums of the parts being joined and would be lost: was "
         "the destination left out? It comes first: mervaro-cli join DEST SOURCE..."},
        {about(2, "p/Section2.mvr", Reason::partNotRegularFile),
         "part 2 'p/Section2.mvr' is not a regular file but a pipe, a socket or a device"},
        {about(9, "s", Reason::checksumSecondWhole),
         "'s', line 9: a second line for the whole file: a checksum file has one"},
        {about(0, "Section1.mvr", Reason::partsOfTwoSets, "Section1 (1).mvr"),
         "'Section1 (1).mvr' and 'Section1.mvr' are parts of two different sets: the joined file "
         "would mix them"},
        {about(3, "Section3.mvr", Reason::partSkipped),
         "the list skips part 3 'Section3.mvr' of its set: the joined file would lack it"},
        {lost, "4 part(s) missing or damaged; the recovery data can rebuild at most 3"},
    };
    // Each failure's whole English text is compared, so a change of wording in any reason shows
    // here.
    for (const Case& c : cases) EXPECT_EQ(failureText(c.failure), c.text);
}

TEST(FilledTest, PutsEachValueWhereItsNumberStands) {
    EXPECT_EQ(filled("%2 after %1", {"a", "b"}), "b after a");
    // A second '%' is no escape. "%3" has no value and stays, as does a lone '%'.
    EXPECT_EQ(filled("%1%%3 %", {"x"}), "x%%3 %");
    // A value that looks like a placeholder is inserted once and not scanned again.
    EXPECT_EQ(filled("%1", {"%2"}), "%2") << "a value is not filled again";
}

TEST(MessageCatalogueTest, DataThatIsNoCatalogueFindsNothing) {
    // Empty data, a few leading bytes padded with 0xff, and a run of zero bytes must each make
    // find return nullptr.
    for (const std::string& data :
         {std::string(), std::string("\xde\x12\x04\x95", 4) + std::string(24, '\xff'),
          std::string(64, '\0')})
        EXPECT_EQ(MessageCatalogue(data).find("open"), nullptr);
}

}  // namespace
}  // namespace mervaro

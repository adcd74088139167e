#include "cli/Translation.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/MessageCatalogue.h"
#include "cli/OutcomeWords.h"

namespace mervaro {
namespace {

class TranslationTest : public ::testing::Test {
protected:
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
    EXPECT_STREQ(translated("no such text"), "no such text");
    EXPECT_EQ(splitNotice("a b", 3, "$1"),
              "Выбранный файл a b успешно разбит на 3 част(и/ей) по $1 кб");
    EXPECT_EQ(joinNotice("d"),
              "Соединение файла произошло успешно. В результате образован файл: d");
    EXPECT_EQ(missingInputText(InputMissing::Input::partPrefix), "Некоторые поля не заполнены!");
    EXPECT_EQ(missingInputText(InputMissing::Input::sources),
              "Не выбраны файлы для объединения или не указан конечный файл!");
    EXPECT_EQ(failureText(Failure::rule(Operation::create, "p/Section2.mvr",
                                        Reason::isAnEarlierPart, "p/Section1.mvr")),
              "создание 'p/Section2.mvr': это тот же файл, что и 'p/Section1.mvr', записанный "
              "перед ним");
    EXPECT_EQ(failureText(Failure::rule(Operation::none, "", Reason::interrupted)), "прервано");
}

TEST(FilledTest, PutsEachValueWhereItsNumberStands) {
    EXPECT_EQ(filled("%2 after %1", {"a", "b"}), "b after a");
    EXPECT_EQ(filled("%1%%3 %", {"x"}), "x%%3 %");
    EXPECT_EQ(filled("%1", {"%2"}), "%2") << "a value is not filled again";
}

TEST(MessageCatalogueTest, DataThatIsNoCatalogueFindsNothing) {
    for (const std::string& data :
         {std::string(), std::string("\xde\x12\x04\x95", 4) + std::string(24, '\xff'),
          std::string(64, '\0')})
        EXPECT_EQ(MessageCatalogue(data).find("open"), nullptr);
}

}  // namespace
}  // namespace mervaro

/*
 * Drives the join page's list through its add, delete and clear buttons on a main window whose
 * file picker the test answers. Entries are added by scripting the picker's answer before clicking
 * the add button, selected with a real mouse click on the list's viewport, and read back row by
 * row as text.
 */
#include "ui/Main.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QTest>

#include "tests/ui/MainWindowTest.h"

namespace {

using namespace Qt::StringLiterals;

class JoinListTest : public MainWindowTest {
protected:
    // The scripted answer is set before the click, so the picker the button opens gives back
    // exactly this one path.
    void add(const QString& path) {
        dialogs.fileAnswers = {path};
        click(u"BitBtn5"_s);
    }

    // Selects an entry with the mouse.
    void select(int row) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualItemRect(list.item(row)).center());
    }

    QStringList entries() {
        QStringList texts;
        for (int row = 0; row < list.count(); ++row) texts.append(list.item(row)->text());
        return texts;
    }

    // Found by name when the fixture is built, which works because the base's window member is
    // initialised before any member of this derived class.
    QListWidget& list = control<QListWidget>(u"ListBox1"_s);
};

TEST_F(JoinListTest, EntriesKeepTheOrderAddedAndRepeatAsOftenAsAdded) {
    // The same path added three times gives three entries, so the list neither sorts nor drops
    // duplicates.
    add(u"/p/b"_s);
    add(u"/p/a"_s);
    add(u"/p/b"_s);
    add(u"/p/b"_s);
    EXPECT_EQ(entries(), QStringList({u"/p/b"_s, u"/p/a"_s, u"/p/b"_s, u"/p/b"_s}));
}

TEST_F(JoinListTest, DeleteRemovesTheSelectedEntryAndTheOnesBelowMoveUp) {
    add(u"/p/1"_s);
    add(u"/p/2"_s);
    add(u"/p/3"_s);
    select(1);
    ASSERT_EQ(list.selectedItems().size(), 1);

    click(u"BitBtn6"_s);
    EXPECT_EQ(entries(), QStringList({u"/p/1"_s, u"/p/3"_s}));
    // Nothing stays selected, so a second press deletes nothing.
    click(u"BitBtn6"_s);
    EXPECT_EQ(entries(), QStringList({u"/p/1"_s, u"/p/3"_s}));
    // Deleting asks for no confirmation, so no box is recorded.
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(JoinListTest, DeleteWithNothingSelectedDoesNothing) {
    click(u"BitBtn6"_s);
    EXPECT_EQ(list.count(), 0);

    add(u"/p/1"_s);
    add(u"/p/2"_s);
    // Adding an entry does not select it, so delete has nothing to remove.
    ASSERT_TRUE(list.selectedItems().isEmpty());
    click(u"BitBtn6"_s);
    EXPECT_EQ(entries(), QStringList({u"/p/1"_s, u"/p/2"_s}));
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(JoinListTest, ClearRemovesEveryEntry) {
    add(u"/p/1"_s);
    add(u"/p/2"_s);
    select(0);
    click(u"BitBtn7"_s);
    EXPECT_EQ(list.count(), 0);
}

}  // namespace

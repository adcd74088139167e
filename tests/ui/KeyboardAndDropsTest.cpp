/*
 * Tests the main window's keyboard handling, the accessible names of controls no label names, and
 * file drops. The keyboard fixture shows and activates the window so key clicks reach the focused
 * widget. The drop tests send drag-enter and drop events through the shared fixture's drop helper
 * and read the join list back as text. Each drop target is checked on its own: the split page sets
 * the source field, the new-file field sets itself, and the join list appends, orders numbered
 * parts, and refuses a linked part with an error box shown after the drop.
 */
#include <memory>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCoreApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include "controls/LabelURL.h"
#include "tests/support/TestFiles.h"
#include "tests/ui/MainWindowTest.h"

namespace {

using namespace Qt::StringLiterals;

class KeyboardTest : public MainWindowTest {
protected:
    // Key clicks go to the focus widget, which only an active window has, so each test waits for
    // activation before sending keys.
    void SetUp() override {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Switches pages by finding the page by object name, so that page's controls can take focus.
    void showPage(const QString& page) {
        control<QTabWidget>(u"PageControl1"_s).setCurrentWidget(&control<QWidget>(page));
    }
};

// "Очистить" empties the list whichever of the keys that press a focused button is used.
TEST_F(KeyboardTest, AFocusedButtonPressesWithEnterAsWellAsSpace) {
    showPage(u"TabSheet2"_s);
    auto& list = control<QListWidget>(u"ListBox1"_s);
    auto& clear = control<QPushButton>(u"BitBtn7"_s);
    // The list is refilled before each key, so each key is checked against a non-empty list.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        list.addItem(u"a"_s);
        clear.setFocus();
        QTest::keyClick(&clear, key);
        EXPECT_EQ(list.count(), 0) << "key " << key;
    }
}

TEST_F(KeyboardTest, TabGoesThroughTheAboutPagesLinksInOrderAndEnterOpensThem) {
    showPage(u"TabSheet3"_s);
    QStringList opened;
    std::vector<TLabelURL*> labels;
    for (const QString& name : {u"LabelURL1"_s, u"LabelURL2"_s, u"LabelURL3"_s}) {
        labels.push_back(&control<TLabelURL>(name));
        // Each link's opener is replaced by one that records the address, so nothing is launched
        // and the order of opening is kept.
        labels.back()->setOpener([&opened](const QUrl& url) { opened.append(url.toString()); });
    }
    // Focus starts on the page control, so the first Tab must land on the first link and each
    // later Tab on the next one.
    control<QTabWidget>(u"PageControl1"_s).setFocus();
    for (TLabelURL* link : labels) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), link);
        QTest::keyClick(link, Qt::Key_Return);
    }
    EXPECT_EQ(opened,
              (QStringList{u"mailto:mervaro@example.org"_s, u"https://example.org/mervaro"_s,
                           u"https://example.org/mervaro/donate"_s}));
}

struct NamedControl {
    QString control;
    QString name;
};

// Prints the control's name in place of the raw struct in gtest's failure messages.
void PrintTo(const NamedControl& named, std::ostream* out) { *out << named.control.toStdString(); }

class UnlabelledControlTest : public MainWindowTest,
                              public ::testing::WithParamInterface<NamedControl> {};

// The controls that no label of their own names still have a name a screen reader says.
TEST_P(UnlabelledControlTest, HasAnAccessibleName) {
    QWidget& named = control<QWidget>(GetParam().control);
    // This is the same interface a screen reader queries through Qt's accessibility layer.
    const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&named);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), GetParam().name);
}

// The last argument names each instance after its control, giving names such as
// HasAnAccessibleName/UpDown1.
INSTANTIATE_TEST_SUITE_P(Controls, UnlabelledControlTest,
                         ::testing::Values(NamedControl{u"UpDown1"_s,
                                                        u"Размер каждой части (в КБ)"_s},
                                           NamedControl{u"ProgressBar1"_s, u"Ход разделения"_s},
                                           NamedControl{u"ProgressBar2"_s, u"Ход объединения"_s}),
                         [](const auto& tested) { return tested.param.control.toStdString(); });

class DropsTest : public MainWindowTest {
protected:
    QStringList listed() {
        QStringList entries;
        auto& list = control<QListWidget>(u"ListBox1"_s);
        for (int row = 0; row < list.count(); ++row) entries.append(list.item(row)->text());
        return entries;
    }

    // A path with Cyrillic letters and a space checks that names survive the round trip through
    // file URLs.
    const QStringList twoFiles{u"/tmp/Данные 1.bin"_s, u"/tmp/b.bin"_s};
};

TEST_F(DropsTest, FilesOnTheSplitPageSetTheSourceToTheFirst) {
    auto& source = control<QLineEdit>(u"Edit1"_s);
    auto& folder = control<QLineEdit>(u"Edit2"_s);
    // Covers the page itself and each of its fields, resetting source and folder first so every
    // drop starts from the same state.
    for (const QString& target : {u"TabSheet1"_s, u"Edit1"_s, u"Edit2"_s, u"Edit3"_s}) {
        source.clear();
        folder.setText(u"parts/"_s);
        // files allocates with new, so the unique pointer owns the data and frees it.
        const std::unique_ptr<QMimeData> data(files(twoFiles));
        EXPECT_TRUE(drop(control<QWidget>(target), *data)) << target.toStdString();
        EXPECT_EQ(source.text(), twoFiles.first()) << target.toStdString();
        // Only the source changes: the folder keeps the text set before the drop.
        EXPECT_EQ(folder.text(), u"parts/"_s) << target.toStdString();
    }
}

TEST_F(DropsTest, FilesOnTheJoinListAreAppendedInTheFileManagersOrder) {
    auto& list = control<QListWidget>(u"ListBox1"_s);
    list.addItem(u"/tmp/first"_s);
    const std::unique_ptr<QMimeData> data(files(twoFiles));
    EXPECT_TRUE(drop(*list.viewport(), *data));
    // The same two files dropped twice are appended twice after the existing entry, in drop order.
    EXPECT_TRUE(drop(*list.viewport(), *data));
    EXPECT_EQ(listed(), (QStringList{u"/tmp/first"_s} + twoFiles + twoFiles));
}

// Parts as a file manager sorts them, among other files: the parts take their places in
// number order, the other files keep theirs.
TEST_F(DropsTest, NumberedPartsOnTheJoinListComeInNumberOrder) {
    auto& list = control<QListWidget>(u"ListBox1"_s);
    const std::unique_ptr<QMimeData> data(
        files({u"/tmp/a.bin"_s, u"/tmp/p/Section10.mvr"_s, u"/tmp/p/Section2.mvr"_s,
               u"/tmp/b.bin"_s, u"/tmp/p/Section1.mvr"_s, u"/tmp/q/Section1.mvr"_s}));
    EXPECT_TRUE(drop(*list.viewport(), *data));
    // Only the parts in /tmp/p move, filling the slots they held in number order 1, 2, 10, so 10
    // sorts after 2 as a number would. /tmp/q/Section1.mvr belongs to another folder and keeps its
    // last place.
    EXPECT_EQ(listed(),
              (QStringList{u"/tmp/a.bin"_s, u"/tmp/p/Section1.mvr"_s, u"/tmp/p/Section2.mvr"_s,
                           u"/tmp/b.bin"_s, u"/tmp/p/Section10.mvr"_s, u"/tmp/q/Section1.mvr"_s}));
}

// Parts dropped together from a received folder: one that is a link to elsewhere is refused
// and nothing listed, and the error box says why once the drop is over, as a box during it
// would hold the file manager up.
TEST_F(DropsTest, APartThatIsALinkIsRefusedAndNothingListed) {
    // A real folder where Section2.mvr is a link to another file and Section1.mvr is a plain file.
    const mervaro::test::TempDir dir;
    mervaro::test::writeFile(dir.file("secret"), "a secret");
    mervaro::test::writeFile(dir.file("Section1.mvr"), "abcd");
    ASSERT_TRUE(mervaro::test::makeLink(dir.file("secret"), dir.file("Section2.mvr")));
    const QString linked = QString::fromStdString(dir.file("Section2.mvr"));
    const std::unique_ptr<QMimeData> data(
        files({linked, QString::fromStdString(dir.file("Section1.mvr"))}));

    // The drop is accepted and no box is shown while it is handled; the box appears only once
    // pending events are processed.
    EXPECT_TRUE(drop(*control<QListWidget>(u"ListBox1"_s).viewport(), *data));
    EXPECT_TRUE(dialogs.boxes.empty());
    QCoreApplication::processEvents();

    // Even the plain part is not listed: the whole drop is refused.
    EXPECT_TRUE(listed().isEmpty());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, ScriptedDialogs::BoxKind::Error);
    EXPECT_EQ(dialogs.boxes[0].text, u"Файлы не добавлены в список для объединения.\n'"_s + linked +
                                         u"'\nЧасть 2 — ссылка на другой файл, а набор частей "
                                         u"читается только из его собственных файлов"_s);
}

TEST_F(DropsTest, FilesOnTheNewFilesFieldSetIt) {
    const std::unique_ptr<QMimeData> data(files(twoFiles));
    // The new-file field takes the first of the dropped files, and the join list stays empty.
    EXPECT_TRUE(drop(control<QWidget>(u"Edit4"_s), *data));
    EXPECT_EQ(control<QLineEdit>(u"Edit4"_s).text(), twoFiles.first());
    EXPECT_TRUE(listed().isEmpty());
}

// A web address is no file; text dropped on an edit is the edit's own affair.
TEST_F(DropsTest, WhatIsNotALocalFileIsLeftToTheWidget) {
    QMimeData web;
    web.setUrls({QUrl(u"https://example.org/a.bin"_s)});
    auto& list = control<QListWidget>(u"ListBox1"_s);
    // A web address is not a local file, so the list refuses the drag at enter and the helper
    // returns false.
    EXPECT_FALSE(drop(*list.viewport(), web));
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_FALSE(drop(control<QWidget>(u"TabSheet1"_s), web));
    EXPECT_EQ(control<QLineEdit>(u"Edit1"_s).text(), QString());
}

// While a command runs its page's fields take no input, from a drop either.
TEST_F(DropsTest, AFieldThatTakesNoInputTakesNoDrop) {
    auto& source = control<QLineEdit>(u"Edit1"_s);
    auto& list = control<QListWidget>(u"ListBox1"_s);
    // Disabling the fields plays the part of a running command; both the page and the list then
    // refuse the drag.
    source.setEnabled(false);
    list.setEnabled(false);
    const std::unique_ptr<QMimeData> data(files(twoFiles));
    EXPECT_FALSE(drop(control<QWidget>(u"TabSheet1"_s), *data));
    EXPECT_FALSE(drop(*list.viewport(), *data));
    EXPECT_EQ(source.text(), QString());
    EXPECT_TRUE(listed().isEmpty());
}

}  // namespace

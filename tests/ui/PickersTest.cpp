/*
 * Drives the window's file pickers and folder chooser through ScriptedDialogs. It checks both what
 * the window asked the dialog for and what it did with the answer. FilePickerTest runs once for
 * each picker row. A row names a button, the field or list it fills, and the dialog settings it
 * must request, and each instance is named after its button. FolderChooserTest checks how a chosen
 * folder is written into Edit2: with exactly one trailing separator, or cleared on cancel.
 */
#include "ui/Main.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QString>
#include <QStringList>

#include "tests/ui/MainWindowTest.h"

namespace {

using namespace Qt::StringLiterals;

struct FilePicker {
    QString button;
    QString target;
    QFileDialog::AcceptMode acceptMode;
    QString title;
    QString filterDescription;
};

// gtest prints a parameter through PrintTo, and the button name keeps failure messages short.
void PrintTo(const FilePicker& picker, std::ostream* out) { *out << picker.button.toStdString(); }

class FilePickerTest : public MainWindowTest, public ::testing::WithParamInterface<FilePicker> {
protected:
    // What the picker's field or list shows, entries joined by "|".
    QString shown() {
        QWidget& target = control<QWidget>(GetParam().target);
        // A line edit target yields its text, and any other target is treated as the join list.
        if (auto* edit = qobject_cast<QLineEdit*>(&target)) return edit->text();
        QStringList entries;
        auto& list = static_cast<QListWidget&>(target);
        for (int row = 0; row < list.count(); ++row) entries.append(list.item(row)->text());
        return entries.join(u'|');
    }
};

TEST_P(FilePickerTest, ConfirmFillsTheTargetCancelLeavesItAndTheLastNameIsOffered) {
    const QString first = u"/data/first part.bin"_s;
    const QString second = u"/data/second.bin"_s;
    // Three answers serve three clicks: confirm with first, cancel, then confirm with second.
    dialogs.fileAnswers = {first, std::nullopt, second};

    click(GetParam().button);
    const QString afterConfirm = shown();
    click(GetParam().button);
    const QString afterCancel = shown();
    click(GetParam().button);

    // Only the join list gathers entries; the two fields are replaced on each confirm.
    const bool appends = GetParam().target == u"ListBox1"_s;
    EXPECT_EQ(afterConfirm, QDir::toNativeSeparators(first));
    EXPECT_EQ(afterCancel, afterConfirm);
    // After the third click, ListBox1 shows "first|second" with native separators, while a field
    // shows only second.
    EXPECT_EQ(shown(),
              appends ? QDir::toNativeSeparators(first) + u'|' + QDir::toNativeSeparators(second)
                      : QDir::toNativeSeparators(second));

    ASSERT_EQ(dialogs.fileRequests.size(), 3u);
    // The first request offers no name. Both later requests offer first, including the one after
    // the cancel, which keeps the last confirmed name.
    const std::vector<QString> offered = {QString(), first, first};
    for (std::size_t use = 0; use < 3; ++use) {
        SCOPED_TRACE(use);
        const auto& request = dialogs.fileRequests[use];
        EXPECT_EQ(request.acceptMode, GetParam().acceptMode);
        EXPECT_EQ(request.title, GetParam().title);
        // The description shows "*.*"; the pattern Qt matches, "*", takes every file.
        EXPECT_EQ(request.filter, GetParam().filterDescription + u" (*)"_s);
        EXPECT_EQ(request.fileMode, QFileDialog::AnyFile);
        EXPECT_EQ(request.options,
                  QFileDialog::DontConfirmOverwrite | QFileDialog::HideNameFilterDetails);
        EXPECT_EQ(request.offeredName, offered[use]);
    }
    EXPECT_TRUE(dialogs.boxes.empty());
}

// The name generator gives each instance its button's name, so a failure reads as FilePickerTest
// for BitBtn1, BitBtn4 or BitBtn5.
INSTANTIATE_TEST_SUITE_P(
    Pickers, FilePickerTest,
    ::testing::Values(FilePicker{u"BitBtn1"_s, u"Edit1"_s, QFileDialog::AcceptOpen,
                                 u"Открыть файл для разделения"_s, u"Любые файлы (*.*)"_s},
                      FilePicker{u"BitBtn4"_s, u"Edit4"_s, QFileDialog::AcceptSave, QString(),
                                 u"Любой файл (*.*)"_s},
                      FilePicker{u"BitBtn5"_s, u"ListBox1"_s, QFileDialog::AcceptOpen,
                                 u"Выбрать файлы для объединения"_s, u"Любые файлы (*.*)"_s}),
    [](const auto& tested) { return tested.param.button.toStdString(); });

// name labels the test instance, chosen is what the chooser returns, and shown is the text Edit2
// must then hold.
struct FolderChoice {
    const char* name;
    QString chosen;
    QString shown;
};

void PrintTo(const FolderChoice& choice, std::ostream* out) { *out << choice.name; }

class FolderChooserTest : public MainWindowTest,
                          public ::testing::WithParamInterface<FolderChoice> {};

TEST_P(FolderChooserTest, FieldGetsTheFolderWithOneTrailingSeparatorOrEmptiesOnCancel) {
    // Edit2 starts with text so that the cancelled case proves the field is emptied rather than
    // left as it was.
    control<QLineEdit>(u"Edit2"_s).setText(u"earlier"_s);
    dialogs.folderAnswers = {GetParam().chosen};

    click(u"BitBtn2"_s);

    // For example, "/srv/Data" becomes "/srv/Data/", and "/srv/Data/" gains no second separator.
    EXPECT_EQ(control<QLineEdit>(u"Edit2"_s).text(), GetParam().shown);
    ASSERT_EQ(dialogs.folderRequests.size(), 1u);
    EXPECT_EQ(dialogs.folderRequests[0].title, u"Выберите директорию для сохранения!"_s);
    EXPECT_EQ(dialogs.folderRequests[0].options, QFileDialog::ShowDirsOnly);
}

// The root path already ends with its separator, so it must come back unchanged, only in native
// form.
INSTANTIATE_TEST_SUITE_P(Folders, FolderChooserTest,
                         ::testing::Values(FolderChoice{"Root", QDir::rootPath(),
                                                        QDir::toNativeSeparators(QDir::rootPath())},
                                           FolderChoice{"Folder", u"/srv/Data"_s,
                                                        QDir::toNativeSeparators(u"/srv/Data/"_s)},
                                           FolderChoice{"FolderWithSeparator", u"/srv/Data/"_s,
                                                        QDir::toNativeSeparators(u"/srv/Data/"_s)},
                                           FolderChoice{"Cancelled", QString(), QString()}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace

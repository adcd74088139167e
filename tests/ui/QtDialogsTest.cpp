/*
 * Runs QtDialogs against Qt's real message boxes and file dialogs. Each test schedules a look at
 * the modal dialog before calling the method that opens it, because that call blocks in the
 * dialog's own event loop until the dialog closes. The look checks the dialog's properties and
 * then closes it, so the call returns. A looked flag or captured values show afterwards that the
 * look really ran.
 */
#include "ui/QtDialogs.h"

#include <functional>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "tests/ui/MainWindowTest.h"
#include "ui/FileDialog.h"

namespace {

using namespace Qt::StringLiterals;

// Qt's real boxes and dialogs, looked at while they are up and then closed.
class QtDialogsTest : public ::testing::Test {
protected:
    // Runs look on the modal dialog once it is up; look must close it.
    template <typename Dialog>
    void whileUp(std::function<void(Dialog&)> look) {
        // A zero-delay single shot fires once an event loop turns, which happens inside the
        // dialog's modal loop. That is why it must be scheduled before the blocking call.
        QTimer::singleShot(0, qApp, [look] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            look(*dialog);
        });
    }

    mervaro::QtDialogs dialogs;
};

TEST_F(QtDialogsTest, ErrorBoxIsModalWithItsCaptionCriticalIconAndOneOk) {
    // The owner is shown so the box has a real, visible parent to compare against.
    QWidget owner;
    owner.show();
    bool looked = false;
    whileUp<QMessageBox>([&](QMessageBox& box) {
        looked = true;
        EXPECT_EQ(box.windowTitle(), u"Ошибка"_s);
        EXPECT_EQ(box.text(), u"Некоторые поля не заполнены!"_s);
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
        EXPECT_TRUE(box.isModal());
        EXPECT_EQ(box.parentWidget(), &owner);
        box.button(QMessageBox::Ok)->click();
    });
    dialogs.showError(&owner, u"Некоторые поля не заполнены!"_s);
    // looked stays false if the scheduled look never ran, for instance if showError returned
    // without entering a modal loop.
    EXPECT_TRUE(looked);
}

TEST_F(QtDialogsTest, NoticeBoxIsModalOnTheScreenWithTheApplicationTitleAndNoIcon) {
    // The start-up sets the application's name, never a display name: Qt would append an
    // explicit display name to every window title.
    QApplication::setApplicationName(u"Mervaro"_s);
    bool looked = false;
    whileUp<QMessageBox>([&](QMessageBox& box) {
        looked = true;
        EXPECT_EQ(box.windowTitle(), u"Mervaro"_s);
        EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
        // With no parent, the box must block the whole application rather than a single window.
        EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(box.parentWidget(), nullptr);
        box.button(QMessageBox::Ok)->click();
    });
    dialogs.showNotice(u"Готово"_s);
    EXPECT_TRUE(looked);
}

// The "*.*" description must still let the dialog list a name with no dot, such as README.
TEST_F(QtDialogsTest, AnyFilesFilterListsNamesWithoutADotAndShowsItsDescription) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const QString& name : {u"README"_s, u"photo.jpg"_s}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    mervaro::FileDialog settings(QFileDialog::AcceptOpen, u"Открыть"_s, u"Любые файлы (*.*)"_s);
    QStringList listed;
    QString shownFilter;
    whileUp<QFileDialog>([&](QFileDialog& dialog) {
        // The dialog's model loads folders in the background, so rows are read only after
        // directoryLoaded has named this folder.
        auto* model = dialog.findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        // The spy is attached before setDirectory, so the load signal cannot be missed.
        QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
        dialog.setDirectory(folder.path());
        const auto folderLoaded = [&] {
            for (const QList<QVariant>& arguments : loaded)
                if (arguments.at(0).toString() == folder.path()) return true;
            return false;
        };
        while (!folderLoaded()) ASSERT_TRUE(loaded.wait());
        const QModelIndex root = model->index(folder.path());
        for (int row = 0; row < model->rowCount(root); ++row)
            listed.append(model->index(row, 0, root).data().toString());
        // If no combo with this object name exists, shownFilter stays empty and the last check
        // fails.
        if (auto* filters = dialog.findChild<QComboBox*>(u"fileTypeCombo"_s))
            shownFilter = filters->currentText();
        // Rejecting cancels the dialog, so runFileDialog must return no value.
        dialog.reject();
    });
    EXPECT_FALSE(dialogs.runFileDialog(nullptr, settings).has_value());
    // Row order in the model is not relied upon, so the list is sorted before comparing.
    listed.sort();
    EXPECT_EQ(listed, QStringList({u"README"_s, u"photo.jpg"_s}));
    EXPECT_EQ(shownFilter, u"Любые файлы (*.*)"_s);
}

}  // namespace

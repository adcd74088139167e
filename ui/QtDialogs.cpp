#include "ui/QtDialogs.h"

#include <QGuiApplication>
#include <QMessageBox>

#include "ui/FileDialog.h"

namespace mervaro {

using namespace Qt::StringLiterals;

namespace {

// A box of fixed size asks for a title and a close button only, as the window does: a
// maximize button would offer a size the box cannot take.
constexpr Qt::WindowFlags kBoxFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                      Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                      Qt::WindowCloseButtonHint;

}  // namespace

void QtDialogs::showError(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, u"Ошибка"_s, text, QMessageBox::Ok, parent,
                    kBoxFlags);
    box.exec();
}

void QtDialogs::showNotice(const QString& text) {
    // Without a parent the box is centred on the screen rather than over the window; it is
    // application-modal all the same.
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, nullptr, kBoxFlags);
    box.exec();
}

std::optional<QString> QtDialogs::runFileDialog(QWidget* parent, const FileDialog& dialog) {
    QFileDialog fileDialog(parent);
    // Left unset, Qt gives the dialog the system's title for its kind ("Save As").
    if (!dialog.title().isEmpty()) fileDialog.setWindowTitle(dialog.title());
    fileDialog.setAcceptMode(dialog.acceptMode());
    fileDialog.setFileMode(dialog.fileMode());
    fileDialog.setOptions(dialog.options());
    fileDialog.setNameFilter(dialog.filter());
    if (!dialog.fileName().isEmpty()) fileDialog.selectFile(dialog.fileName());
    if (fileDialog.exec() != QDialog::Accepted) return std::nullopt;
    return fileDialog.selectedFiles().value(0);
}

QString QtDialogs::chooseFolder(QWidget* parent, const QString& title,
                                QFileDialog::Options options) {
    return QFileDialog::getExistingDirectory(parent, title, QString(), options);
}

}  // namespace mervaro

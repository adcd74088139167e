#pragma once

#include <QFileDialog>
#include <QString>

class QWidget;

namespace mervaro {

class Dialogs;

// The settings of one of the window's file dialogs and the name last confirmed in it,
// which the dialog offers the next time it opens.
class FileDialog {
public:
    // An empty title leaves the system's own title for the dialog's kind.
    FileDialog(QFileDialog::AcceptMode acceptMode, QString title, const QString& filterDescription);

    QFileDialog::AcceptMode acceptMode() const { return acceptMode_; }
    const QString& title() const { return title_; }
    // The filter in Qt's form, "description (patterns)".
    const QString& filter() const { return filter_; }
    QFileDialog::FileMode fileMode() const { return fileMode_; }
    QFileDialog::Options options() const { return options_; }
    const QString& fileName() const { return fileName_; }

    // Shows the dialog; when the user confirms, remembers the chosen path and returns true.
    bool execute(Dialogs& dialogs, QWidget* parent);

private:
    QFileDialog::AcceptMode acceptMode_;
    QString title_;
    QString filter_;
    // One file, and a typed name need not exist.
    const QFileDialog::FileMode fileMode_ = QFileDialog::AnyFile;
    const QFileDialog::Options options_ =
        QFileDialog::DontConfirmOverwrite | QFileDialog::HideNameFilterDetails;
    QString fileName_;
};

}  // namespace mervaro

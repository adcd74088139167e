#pragma once

#include <optional>

#include <QFileDialog>
#include <QString>

class QWidget;

namespace mervaro {

class FileDialog;

// Every modal box and picker the main window shows, behind one interface: the program
// hands the window Qt's dialogs, tests hand it answers of their own.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Caption "Ошибка", the critical icon, one OK button; modal over parent.
    virtual void showError(QWidget* parent, const QString& text) = 0;
    // The application's title as caption, no icon, one OK button; modal, centred on the
    // screen.
    virtual void showNotice(const QString& text) = 0;
    // Shows a file dialog with the settings of dialog, offering its last confirmed name.
    // Returns the confirmed path, or nothing when the user cancels.
    virtual std::optional<QString> runFileDialog(QWidget* parent, const FileDialog& dialog) = 0;
    // Shows a folder chooser; returns the chosen folder, or the empty text on cancel.
    virtual QString chooseFolder(QWidget* parent, const QString& title,
                                 QFileDialog::Options options) = 0;
};

}  // namespace mervaro

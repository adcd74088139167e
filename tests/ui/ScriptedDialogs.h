#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include <QFileDialog>
#include <QString>

#include "ui/Dialogs.h"

// Answers the window's boxes and pickers as a test tells it, and records what was shown.
class ScriptedDialogs final : public mervaro::Dialogs {
public:
    enum class BoxKind { Error, Notice };
    struct Box {
        BoxKind kind;
        QString text;
    };
    struct FileRequest {
        QFileDialog::AcceptMode acceptMode;
        QString title;
        QString filter;
        QFileDialog::FileMode fileMode;
        QFileDialog::Options options;
        QString offeredName;
    };
    struct FolderRequest {
        QString title;
        QFileDialog::Options options;
    };

    // Answers, taken in order: a path confirms a file dialog, nothing cancels it; a folder
    // confirms the chooser, the empty text cancels it.
    std::deque<std::optional<QString>> fileAnswers;
    std::deque<QString> folderAnswers;
    // Called while a box is up, before the user dismisses it.
    std::function<void(const Box&)> whileBoxShown;

    std::vector<Box> boxes;
    std::vector<FileRequest> fileRequests;
    std::vector<FolderRequest> folderRequests;

    void showError(QWidget* parent, const QString& text) override;
    void showNotice(const QString& text) override;
    std::optional<QString> runFileDialog(QWidget* parent,
                                         const mervaro::FileDialog& dialog) override;
    QString chooseFolder(QWidget* parent, const QString& title,
                         QFileDialog::Options options) override;

private:
    void show(BoxKind kind, const QString& text);
};

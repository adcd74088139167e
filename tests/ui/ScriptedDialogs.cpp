/*
 * A test double for the window's dialogs. Each call records what was asked and answers from queues
 * the test filled beforehand. A dialog with no queued answer fails the test and is treated as
 * cancelled.
 */
#include "tests/ui/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include "ui/FileDialog.h"

void ScriptedDialogs::showError(QWidget*, const QString& text) { show(BoxKind::Error, text); }

void ScriptedDialogs::showNotice(const QString& text) { show(BoxKind::Notice, text); }

std::optional<QString> ScriptedDialogs::runFileDialog(QWidget*, const mervaro::FileDialog& dialog) {
    // The request is recorded before the answer check, so an unexpected dialog still shows in
    // fileRequests.
    fileRequests.push_back({dialog.acceptMode(), dialog.title(), dialog.filter(), dialog.fileMode(),
                            dialog.options(), dialog.fileName()});
    if (fileAnswers.empty()) {
        ADD_FAILURE() << "a file dialog was shown that the test did not expect";
        return std::nullopt;
    }
    // An empty optional cancels, while a held path, even an empty one, confirms.
    const bool confirmed = fileAnswers.front().has_value();
    const QString path = fileAnswers.front().value_or(QString());
    fileAnswers.pop_front();
    if (!confirmed) return std::nullopt;
    return path;
}

QString ScriptedDialogs::chooseFolder(QWidget*, const QString& title,
                                      QFileDialog::Options options) {
    folderRequests.push_back({title, options});
    if (folderAnswers.empty()) {
        ADD_FAILURE() << "a folder chooser was shown that the test did not expect";
        return QString();
    }
    QString answer = std::move(folderAnswers.front());
    folderAnswers.pop_front();
    return answer;
}

void ScriptedDialogs::show(BoxKind kind, const QString& text) {
    const Box box{kind, text};
    // whileBoxShown runs before the box is recorded, at the moment a real modal box would be up
    // and blocking.
    if (whileBoxShown) whileBoxShown(box);
    boxes.push_back(box);
}

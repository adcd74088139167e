/*
 * Records every box and picker request the window makes and answers pickers from the test's
 * queues, front first.
 */
#include "tests/win32/ScriptedDialogs.h"

#include <gtest/gtest.h>

void ScriptedDialogs::showError(HWND owner, const std::wstring& text) {
    // ownedByWindow is true exactly when the window passed itself as owner.
    show({BoxKind::Error, text, owner != nullptr});
}

// Notices are recorded without an owner.
void ScriptedDialogs::showNotice(const std::wstring& text) { show({BoxKind::Notice, text, false}); }

std::optional<std::wstring> ScriptedDialogs::runFileDialog(HWND,
                                                           const mervaro::FileDialog& dialog) {
    fileRequests.push_back(
        {dialog.kind(), dialog.title(), dialog.filter(), dialog.flags(), dialog.fileName()});
    // An unexpected dialog fails the test but returns nullopt, so the window carries on as if it
    // were cancelled.
    if (fileAnswers.empty()) {
        ADD_FAILURE() << "a file dialog was shown that the test did not expect";
        return std::nullopt;
    }
    std::optional<std::wstring> answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

std::optional<std::wstring> ScriptedDialogs::browseForFolder(HWND, const std::wstring& title,
                                                             UINT flags) {
    folderRequests.push_back({title, flags});
    if (folderAnswers.empty()) {
        ADD_FAILURE() << "a folder chooser was shown that the test did not expect";
        return std::nullopt;
    }
    std::optional<std::wstring> answer = folderAnswers.front();
    folderAnswers.pop_front();
    return answer;
}

void ScriptedDialogs::show(const Box& box) {
    // The box is recorded before the hook runs, so whileBoxShown already sees it in boxes.
    boxes.push_back(box);
    if (whileBoxShown) whileBoxShown(box);
}

#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "win32/Dialogs.h"
#include "win32/FileDialog.h"

// Answers the window's boxes and pickers as a test tells it, and records what was shown.
class ScriptedDialogs final : public mervaro::Dialogs {
public:
    enum class BoxKind { Error, Notice };
    struct Box {
        BoxKind kind;
        std::wstring text;
        bool ownedByWindow;
    };
    struct FileRequest {
        mervaro::FileDialog::Kind kind;
        std::wstring title;
        std::wstring filter;
        DWORD flags;
        std::wstring offeredName;
    };
    struct FolderRequest {
        std::wstring title;
        UINT flags;
    };

    // Answers, taken in order: a path confirms a dialog, nothing cancels it.
    std::deque<std::optional<std::wstring>> fileAnswers;
    std::deque<std::optional<std::wstring>> folderAnswers;
    // Called while a box is up, before the user dismisses it.
    std::function<void(const Box&)> whileBoxShown;

    std::vector<Box> boxes;
    std::vector<FileRequest> fileRequests;
    std::vector<FolderRequest> folderRequests;

    void showError(HWND owner, const std::wstring& text) override;
    void showNotice(const std::wstring& text) override;
    std::optional<std::wstring> runFileDialog(HWND owner,
                                              const mervaro::FileDialog& dialog) override;
    std::optional<std::wstring> browseForFolder(HWND owner, const std::wstring& title,
                                                UINT flags) override;

private:
    void show(const Box& box);
};

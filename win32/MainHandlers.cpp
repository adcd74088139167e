// The handlers of the window's eight push buttons and the folder chooser behind one of them.
#include "win32/Main.h"

#include <shlobj.h>

#include "win32/Dialogs.h"

namespace mervaro {

std::wstring TMain::ChooseFolder(const std::wstring& title, UINT flags) {
    std::wstring folder = dialogs_.browseForFolder(handle_, title, flags).value_or(L"");
    // A root already ends in the separator and must not get a second one.
    if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
    return folder;
}

void TMain::BitBtn1Click() {
    if (OpenDialog1.execute(dialogs_, handle_))
        SetWindowTextW(control(Edit1), OpenDialog1.fileName().c_str());
}

void TMain::BitBtn2Click() {
    // Cancelling the chooser empties the field too. Flag 1: file-system folders only.
    SetWindowTextW(
        control(Edit2),
        ChooseFolder(L"Выберите директорию для сохранения!", BIF_RETURNONLYFSDIRS).c_str());
}

void TMain::BitBtn3Click() { runner_.startSplit(splitFields()); }

void TMain::BitBtn4Click() {
    if (SaveDialog1.execute(dialogs_, handle_))
        SetWindowTextW(control(Edit4), SaveDialog1.fileName().c_str());
}

void TMain::BitBtn5Click() {
    if (OpenDialog2.execute(dialogs_, handle_))
        SendMessageW(control(ListBox1), LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(OpenDialog2.fileName().c_str()));
}

void TMain::BitBtn6Click() {
    const HWND list = control(ListBox1);
    const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (selected != LB_ERR) SendMessageW(list, LB_DELETESTRING, static_cast<WPARAM>(selected), 0);
}

void TMain::BitBtn7Click() { SendMessageW(control(ListBox1), LB_RESETCONTENT, 0, 0); }

void TMain::BitBtn8Click() { runner_.startJoin(joinFields()); }

}  // namespace mervaro

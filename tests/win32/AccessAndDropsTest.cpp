#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <shlobj.h>

#include "tests/support/Eventually.h"
#include "tests/support/TestFiles.h"
#include "tests/win32/WindowTest.h"

namespace {

using namespace mervaro;

using KeyboardTest = WindowTest;

// Sends a key as the message loop would hand it to the window.
bool pressKey(mervaro::TMain& window, WPARAM key) {
    MSG message{GetFocus(), WM_KEYDOWN, key, 0, 0, {}};
    return window.translateDialogMessage(message);
}

// Puts the keyboard focus on a control and waits until it is there. The focus goes with the
// active window, which under Wine is the desktop's and which programs running beside the test
// change too; word of that reaches this thread as messages it handles only as it reads its
// queue. Once the queue is read with the focus in place, nothing but the test moves it.
bool focusOn(HWND control) {
    return test::eventually([control] {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        if (GetFocus() != control) SetFocus(control);
        return GetFocus() == control;
    });
}

TEST_F(KeyboardTest, TabGoesThroughTheAboutPagesLinksInOrderAndEnterOrSpaceOpensThem) {
    showPage(TabSheet3);
    std::vector<std::wstring> opened;
    for (const ControlId id : {LabelURL1, LabelURL2, LabelURL3})
        window.link(id).setOpener(
            [&opened](HWND, const std::wstring& target) { opened.push_back(target); });
    ASSERT_TRUE(focusOn(control(PageControl1)));
    for (const ControlId next : {LabelURL1, LabelURL2, LabelURL3}) {
        EXPECT_TRUE(pressKey(window, VK_TAB));
        ASSERT_EQ(GetFocus(), control(next)) << next;
        EXPECT_TRUE(pressKey(window, next == LabelURL2 ? VK_SPACE : VK_RETURN));
    }
    EXPECT_TRUE(pressKey(window, VK_TAB));
    EXPECT_EQ(GetFocus(), control(PageControl1));
    EXPECT_EQ(opened, (std::vector<std::wstring>{L"mailto:mervaro@example.org",
                                                 L"https://example.org/mervaro",
                                                 L"https://example.org/mervaro/donate"}));
}

// The static text a screen reader names a control after: the nearest one before it in the
// order of creation, unless a control that starts a group of tab stops comes first.
std::wstring readersLabel(HWND control) {
    for (HWND before = GetWindow(control, GW_HWNDPREV); before;
         before = GetWindow(before, GW_HWNDPREV)) {
        wchar_t className[16]{};
        GetClassNameW(before, className, 16);
        if (CompareStringOrdinal(className, -1, L"Static", -1, TRUE) == CSTR_EQUAL)
            return windowText(before);
        const LONG style = GetWindowLongW(before, GWL_STYLE);
        if ((style & (WS_GROUP | WS_TABSTOP)) == (WS_GROUP | WS_TABSTOP)) break;
    }
    return L"";
}

struct NamedControl {
    const char* control;
    ControlId id;
    const wchar_t* name;
    bool labelShown;
};

class ReadersLabelTest : public WindowTest, public ::testing::WithParamInterface<NamedControl> {};

TEST_P(ReadersLabelTest, ControlIsNamedByTheStaticBeforeIt) {
    const NamedControl& expected = GetParam();
    const HWND named = control(expected.id);
    EXPECT_EQ(readersLabel(named), expected.name);
    HWND label = GetWindow(named, GW_HWNDPREV);
    while (label && windowText(label) != expected.name) label = GetWindow(label, GW_HWNDPREV);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ((GetWindowLongW(label, GWL_STYLE) & WS_VISIBLE) != 0, expected.labelShown);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ReadersLabelTest,
    ::testing::Values(NamedControl{"Edit1", Edit1, L"Исходный файл:", true},
                      NamedControl{"Edit2", Edit2, L"Директория для сохранения:", true},
                      NamedControl{"Edit3", Edit3, L"Размер каждой части (в КБ)", true},
                      NamedControl{"UpDown1", UpDown1, L"Размер каждой части (в КБ)", true},
                      NamedControl{"ProgressBar1", ProgressBar1, L"Ход разделения", false},
                      NamedControl{"Edit4", Edit4, L"Имя нового файла:", true},
                      NamedControl{"ListBox1", ListBox1, L"Файлы для объединения:", true},
                      NamedControl{"ProgressBar2", ProgressBar2, L"Ход объединения", false}),
    [](const auto& tested) { return std::string(tested.param.control); });

class DropsTest : public WindowTest {
protected:
    const std::vector<std::wstring> twoFiles{L"C:\\Данные\\часть 1.bin", L"C:\\b.bin"};
};

TEST_F(DropsTest, FilesOnTheSplitPageSetTheSourceToTheFirst) {
    for (const ControlId where : {Edit1, Edit2, BitBtn3, ProgressBar1}) {
        setText(Edit1, L"");
        setText(Edit2, L"C:\\parts\\");
        drop(TabSheet1, inside(where), twoFiles);
        EXPECT_EQ(text(Edit1), twoFiles.front()) << where;
        EXPECT_EQ(text(Edit2), L"C:\\parts\\") << where;
    }
}

TEST_F(DropsTest, FilesOnTheJoinListAreAppendedInTheFileManagersOrder) {
    SendMessageW(control(ListBox1), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"C:\\first"));
    drop(TabSheet2, inside(ListBox1), twoFiles);
    drop(TabSheet2, inside(ListBox1), twoFiles);
    EXPECT_EQ(listed(), (std::vector<std::wstring>{L"C:\\first", twoFiles[0], twoFiles[1],
                                                   twoFiles[0], twoFiles[1]}));
    EXPECT_EQ(text(Edit4), L"");
}

// Parts as a file manager sorts them, among other files: the parts take their places in
// number order, the other files keep theirs.
TEST_F(DropsTest, NumberedPartsOnTheJoinListComeInNumberOrder) {
    drop(TabSheet2, inside(ListBox1),
         {L"C:\\a.bin", L"C:\\части\\Section10.mvr", L"C:\\части\\Section2.mvr", L"C:\\b.bin",
          L"C:\\части\\Section1.mvr", L"C:\\q\\Section1.mvr"});
    EXPECT_EQ(listed(), (std::vector<std::wstring>{
                            L"C:\\a.bin", L"C:\\части\\Section1.mvr", L"C:\\части\\Section2.mvr",
                            L"C:\\b.bin", L"C:\\части\\Section10.mvr", L"C:\\q\\Section1.mvr"}));
}

// Parts dropped together from a received folder: one that is a link to elsewhere is refused,
// nothing is listed, and the error box says why.
TEST_F(DropsTest, APartThatIsALinkIsRefusedAndNothingListed) {
    const test::TempDir dir;
    test::writeFile(dir.file("secret"), "a secret");
    test::writeFile(dir.file("Section1.mvr"), "abcd");
    if (!test::makeLink(dir.file("secret"), dir.file("Section2.mvr")))
        GTEST_SKIP() << "no symbolic links here: Wine makes none";
    const std::wstring linked = test::fsPath(dir.file("Section2.mvr")).wstring();

    drop(TabSheet2, inside(ListBox1), {linked, test::fsPath(dir.file("Section1.mvr")).wstring()});

    EXPECT_TRUE(listed().empty());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, ScriptedDialogs::BoxKind::Error);
    EXPECT_EQ(dialogs.boxes[0].text, L"Файлы не добавлены в список для объединения.\n'" + linked +
                                         L"'\nЧасть 2 — ссылка на другой файл, а набор частей "
                                         L"читается только из его собственных файлов");
}

TEST_F(DropsTest, FilesOnTheNewFilesFieldSetItAndElsewhereOnTheJoinPageNothing) {
    drop(TabSheet2, inside(Edit4), twoFiles);
    EXPECT_EQ(text(Edit4), twoFiles.front());
    drop(TabSheet2, inside(BitBtn8), {L"C:\\other.bin"});
    EXPECT_EQ(text(Edit4), twoFiles.front());
    EXPECT_TRUE(listed().empty());
}

}  // namespace

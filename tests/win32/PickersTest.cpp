/*
 * Checks the pickers and list buttons against ScriptedDialogs. Each click records its request and
 * consumes the next scripted answer. File dialogs carry their kind, title, filter and flags, and
 * offer the name last confirmed. The folder chooser ends its result in one separator and empties
 * the field on cancel. The join list's add, delete and clear buttons edit ListBox1. The up-down
 * steps Edit3 within 0 to 100, while text set directly is left as it is.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/win32/WindowTest.h"

namespace {

using namespace mervaro;

using PickersTest = WindowTest;
using Kind = FileDialog::Kind;

constexpr DWORD kDialogFlags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;

// A description followed by a pattern, each ended by an explicit NUL, since a wide literal's own
// terminator is not part of a std::wstring.
std::wstring filter(const std::wstring& description) {
    return description + L'\0' + L"*.*" + L'\0';
}

TEST_F(PickersTest, EachFileDialogHasItsSettingsAndFillsItsField) {
    struct Case {
        ControlId button;
        ControlId field;
        Kind kind;
        std::wstring title;
        std::wstring filter;
    };
    const Case cases[] = {
        {BitBtn1, Edit1, Kind::Open, L"Открыть файл для разделения", filter(L"Любые файлы (*.*)")},
        {BitBtn4, Edit4, Kind::Save, L"", filter(L"Любой файл (*.*)")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.button);
        dialogs.fileRequests.clear();
        // The first answer confirms the path and the second, nullopt, cancels the next dialog.
        dialogs.fileAnswers = {L"C:\\Данные\\первый файл.bin", std::nullopt};
        click(test.button);
        EXPECT_EQ(text(test.field), L"C:\\Данные\\первый файл.bin");
        // Cancelling changes nothing; the dialog offers the name last confirmed in it.
        click(test.button);
        EXPECT_EQ(text(test.field), L"C:\\Данные\\первый файл.bin");
        ASSERT_EQ(dialogs.fileRequests.size(), 2u);
        const auto& first = dialogs.fileRequests[0];
        EXPECT_EQ(first.kind, test.kind);
        EXPECT_EQ(first.title, test.title);
        EXPECT_EQ(first.filter, test.filter);
        EXPECT_EQ(first.flags, kDialogFlags);
        // The first dialog offers no name, since nothing was confirmed before it.
        EXPECT_EQ(first.offeredName, L"");
        EXPECT_EQ(dialogs.fileRequests[1].offeredName, L"C:\\Данные\\первый файл.bin");
    }
}

TEST_F(PickersTest, FolderChooserEndsTheFolderInOneSeparator) {
    struct Case {
        std::optional<std::wstring> chosen;
        std::wstring field;
    };
    const Case cases[] = {
        {L"C:\\", L"C:\\"},
        {L"C:\\Data", L"C:\\Data\\"},
        {L"D:\\Папка с пробелом", L"D:\\Папка с пробелом\\"},
        {std::nullopt, L""},  // cancelling empties the field
    };
    for (const Case& test : cases) {
        setText(Edit2, L"E:\\before\\");
        dialogs.folderAnswers = {test.chosen};
        click(BitBtn2);
        EXPECT_EQ(text(Edit2), test.field);
    }
    ASSERT_EQ(dialogs.folderRequests.size(), std::size(cases));
    EXPECT_EQ(dialogs.folderRequests[0].title, L"Выберите директорию для сохранения!");
    EXPECT_EQ(dialogs.folderRequests[0].flags, 1u);
}

class JoinListTest : public WindowTest {
protected:
    void add(const std::wstring& path) {
        dialogs.fileAnswers = {path};
        click(BitBtn5);
    }
    std::vector<std::wstring> entries() const {
        std::vector<std::wstring> list;
        const HWND box = control(ListBox1);
        const int count = static_cast<int>(SendMessageW(box, LB_GETCOUNT, 0, 0));
        for (int index = 0; index < count; ++index) {
            wchar_t entry[512] = {};
            SendMessageW(box, LB_GETTEXT, static_cast<WPARAM>(index),
                         reinterpret_cast<LPARAM>(entry));
            list.emplace_back(entry);
        }
        return list;
    }
    void select(int index) {
        SendMessageW(control(ListBox1), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
};

TEST_F(JoinListTest, EntriesAreAddedAtTheEndAndRepeatsKept) {
    add(L"C:\\b.mvr");
    add(L"C:\\a.mvr");
    add(L"C:\\a.mvr");
    // A cancelled fourth dialog adds nothing to the list but is still recorded as a request.
    dialogs.fileAnswers = {std::nullopt};
    click(BitBtn5);
    EXPECT_EQ(entries(), (std::vector<std::wstring>{L"C:\\b.mvr", L"C:\\a.mvr", L"C:\\a.mvr"}));
    ASSERT_EQ(dialogs.fileRequests.size(), 4u);
    EXPECT_EQ(dialogs.fileRequests[0].kind, Kind::Open);
    EXPECT_EQ(dialogs.fileRequests[0].title, L"Выбрать файлы для объединения");
    EXPECT_EQ(dialogs.fileRequests[0].filter, filter(L"Любые файлы (*.*)"));
    EXPECT_EQ(dialogs.fileRequests[0].flags, kDialogFlags);
    // The fourth request offers C:\a.mvr, the name last confirmed, even though its own answer was
    // a cancel.
    EXPECT_EQ(dialogs.fileRequests[3].offeredName, L"C:\\a.mvr");
}

TEST_F(JoinListTest, DeleteRemovesOnlyTheSelectedEntry) {
    click(BitBtn6);  // an empty list: nothing happens
    for (const wchar_t* path : {L"1", L"2", L"3"}) add(path);
    click(BitBtn6);  // nothing selected
    EXPECT_EQ(entries(), (std::vector<std::wstring>{L"1", L"2", L"3"}));
    select(1);
    click(BitBtn6);
    EXPECT_EQ(entries(), (std::vector<std::wstring>{L"1", L"3"}));
    click(BitBtn6);  // the system's list box keeps no selection after a deletion
    EXPECT_EQ(entries(), (std::vector<std::wstring>{L"1", L"3"}));
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(JoinListTest, ClearEmptiesTheList) {
    for (const wchar_t* path : {L"1", L"2"}) add(path);
    click(BitBtn7);
    EXPECT_TRUE(entries().empty());
}

class UpDownTest : public WindowTest {
protected:
    void press(WPARAM key, int times) {
        for (int step = 0; step < times; ++step) {
            // Each arrow key is sent to the edit as a down and up pair; only the resulting text is
            // checked.
            SendMessageW(control(Edit3), WM_KEYDOWN, key, 0);
            SendMessageW(control(Edit3), WM_KEYUP, key, 0);
        }
    }
};

TEST_F(UpDownTest, ArrowKeysStepWithinZeroToHundred) {
    // From the starting 64, 63 presses down give 1.
    press(VK_DOWN, 63);
    EXPECT_EQ(text(Edit3), L"1");
    press(VK_DOWN, 1);
    EXPECT_EQ(text(Edit3), L"0");
    press(VK_DOWN, 1);
    EXPECT_EQ(text(Edit3), L"0");
    // From 0, 120 presses up stop at 100.
    press(VK_UP, 120);
    EXPECT_EQ(text(Edit3), L"100");
}

TEST_F(UpDownTest, TypedNumbersAboveTheRangeStayInTheField) {
    // Text set directly is not clamped to the up-down's range, so 250 stays.
    setText(Edit3, L"250");
    EXPECT_EQ(text(Edit3), L"250");
}

}  // namespace

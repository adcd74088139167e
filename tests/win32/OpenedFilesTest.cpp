/*
 * Opens the window as the program does with start arguments and checks what the opened file fills.
 * open shows the window, then passes readStartArguments' result through openedFiles to
 * window.openFiles, dereferencing both results. A part file turns to the join page and lists its
 * whole set, a checksum file beside the set proposes the original's name, a set that cannot be
 * found raises an error box owned by the window, and any other file fills the split page.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/system/WideText_win.h"
#include "tests/support/TestFiles.h"
#include "tests/win32/WindowTest.h"
#include "window/OpenedFiles.h"

namespace {

using namespace mervaro;

class OpenedFilesTest : public WindowTest {
protected:
    // The window as the program opens it with these arguments.
    void open(const std::vector<std::string>& arguments) {
        ShowWindow(window.handle(), SW_SHOW);
        window.openFiles(*openedFiles(readStartArguments(arguments)));
    }

    int currentPage() {
        return static_cast<int>(SendMessageW(control(PageControl1), TCM_GETCURSEL, 0, 0));
    }

    static std::wstring wide(const std::string& text) { return *toWide(text); }

    test::TempDir dir;
};

TEST_F(OpenedFilesTest, APartFillsTheJoinPageWithItsSetInNumberOrder) {
    std::vector<std::wstring> parts;
    for (int number = 1; number <= 11; ++number) {
        const std::string part = dir.file("Section" + std::to_string(number) + ".mvr");
        // Parts 1 to 10 hold four bytes and part 11 holds one. The list must read 1 to 11 in
        // number order, where text order would put 10 and 11 before 2.
        test::writeFile(part, number < 11 ? "abcd" : "e");
        parts.push_back(wide(part));
    }
    // Opening part 10 still lists the whole set from part 1.
    open({dir.file("Section10.mvr")});
    EXPECT_EQ(currentPage(), 1);
    EXPECT_TRUE(IsWindowVisible(control(TabSheet2)));
    EXPECT_FALSE(IsWindowVisible(control(TabSheet1)));
    EXPECT_EQ(listed(), parts);
    EXPECT_EQ(text(Edit4), L"");
    EXPECT_TRUE(dialogs.boxes.empty());
}

// A browser's second download of a set, "Section1 (1).mvr", … beside the first: its own set.
TEST_F(OpenedFilesTest, ARenamedCopysPartFillsTheJoinPageWithItsOwnSetInNumberOrder) {
    std::vector<std::wstring> copy;
    for (int number = 1; number <= 11; ++number) {
        // Plain files under the first download's names sit beside the copies, so the test fails if
        // the two sets are mixed.
        test::writeFile(dir.file("Section" + std::to_string(number) + ".mvr"), "plain");
        const std::string part = dir.file("Section" + std::to_string(number) + " (1).mvr");
        test::writeFile(part, number < 11 ? "abcd" : "e");
        copy.push_back(wide(part));
    }
    open({dir.file("Section10 (1).mvr")});
    EXPECT_EQ(currentPage(), 1);
    EXPECT_EQ(listed(), copy);
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(OpenedFilesTest, TheSetsChecksumFileProposesTheOriginalsName) {
    const std::string digest(64, '0');
    test::writeFile(dir.file("Section1.mvr"), "abcd");
    test::writeFile(dir.file("Section2.mvr"), "ef");
    // The checksum file's third line names a file that is not one of the parts; that name, in the
    // set's folder, becomes the proposed destination in Edit4.
    test::writeFile(
        dir.file("Section.sha256"),
        digest + "  Section1.mvr\n" + digest + "  Section2.mvr\n" + digest + "  видео 1.avi\n");
    open({dir.file("Section1.mvr")});
    EXPECT_EQ(text(Edit4), wide(dir.file("видео 1.avi")));
    EXPECT_EQ(listed().size(), 2u);
}

TEST_F(OpenedFilesTest, ASetThatCannotBeFoundIsToldInTheErrorBox) {
    // No part exists, and the error names Section1, the set's first part, although part 3 was
    // opened.
    open({dir.file("Section3.mvr")});
    EXPECT_EQ(currentPage(), 1);
    EXPECT_TRUE(listed().empty());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, ScriptedDialogs::BoxKind::Error);
    EXPECT_TRUE(dialogs.boxes[0].ownedByWindow);
    EXPECT_TRUE(dialogs.boxes[0].text.starts_with(L"Не удалось соединить файлы.\n'" +
                                                  wide(dir.file("Section1.mvr"))));
}

TEST_F(OpenedFilesTest, AnyOtherFileFillsTheSplitPage) {
    // Starting on the About page shows that opening a plain file turns to the split page.
    showPage(TabSheet3);
    const std::string source = dir.file("видео.avi");
    test::writeFile(source, "abc");
    open({source});
    EXPECT_EQ(currentPage(), 0);
    EXPECT_TRUE(IsWindowVisible(control(TabSheet1)));
    EXPECT_EQ(text(Edit1), wide(source));
    EXPECT_TRUE(listed().empty());
}

}  // namespace

/*
 * Checks how the main window handles files given as start arguments. A part named like a numbered
 * set fills the join page with the whole set in numeric order. A checksum file beside the set
 * proposes the name of the joined file. A set with no findable parts raises one error box. Any
 * other file goes to the split page. Each test writes its files into a temporary folder and opens
 * the window through the same argument reading the program uses.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QTabWidget>

#include "tests/support/TestFiles.h"
#include "tests/ui/MainWindowTest.h"
#include "window/OpenedFiles.h"

namespace {

using namespace Qt::StringLiterals;
using mervaro::test::TempDir;
using mervaro::test::writeFile;

class OpenedFilesTest : public MainWindowTest {
protected:
    // The window as the program opens it with these arguments.
    void open(const std::vector<std::string>& arguments) {
        window.show();
        // readStartArguments turns the argument list into what openedFiles works on, and its
        // result is dereferenced here.
        window.openFiles(*mervaro::openedFiles(mervaro::readStartArguments(arguments)));
    }

    QWidget* currentPage() { return control<QTabWidget>(u"PageControl1"_s).currentWidget(); }

    QStringList listed() {
        QStringList entries;
        auto& list = control<QListWidget>(u"ListBox1"_s);
        // Collects the join list's texts in display order, so a whole list can be compared in one
        // check.
        for (int index = 0; index < list.count(); ++index) entries.append(list.item(index)->text());
        return entries;
    }

    TempDir dir;
};

TEST_F(OpenedFilesTest, APartFillsTheJoinPageWithItsSetInNumberOrder) {
    QStringList parts;
    // Eleven parts test numeric order: sorted as text, Section10 and Section11 would come before
    // Section2.
    for (int number = 1; number <= 11; ++number) {
        const std::string part = dir.file("Section" + std::to_string(number) + ".mvr");
        // Parts 1 to 10 hold four bytes each, and part 11 holds one byte.
        writeFile(part, number < 11 ? "abcd" : "e");
        parts.append(QString::fromStdString(part));
    }
    // Opening part 10 rather than part 1 shows that the whole set is found from any of its
    // members.
    open({dir.file("Section10.mvr")});
    EXPECT_EQ(currentPage(), &control<QWidget>(u"TabSheet2"_s));
    EXPECT_EQ(listed(), parts);
    // With no checksum file, nothing proposes an output name, so Edit4 stays empty.
    EXPECT_EQ(control<QLineEdit>(u"Edit4"_s).text(), u""_s);
    EXPECT_TRUE(dialogs.boxes.empty());
}

// A browser's second download of a set, "Section1 (1).mvr", … beside the first: its own set.
TEST_F(OpenedFilesTest, ARenamedCopysPartFillsTheJoinPageWithItsOwnSetInNumberOrder) {
    QStringList copy;
    for (int number = 1; number <= 11; ++number) {
        // The plain parts with the same base name sit beside the copy, and the list must hold only
        // the " (1)" files.
        writeFile(dir.file("Section" + std::to_string(number) + ".mvr"), "plain");
        const std::string part = dir.file("Section" + std::to_string(number) + " (1).mvr");
        writeFile(part, number < 11 ? "abcd" : "e");
        copy.append(QString::fromStdString(part));
    }
    open({dir.file("Section10 (1).mvr")});
    EXPECT_EQ(currentPage(), &control<QWidget>(u"TabSheet2"_s));
    EXPECT_EQ(listed(), copy);
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(OpenedFilesTest, TheSetsChecksumFileProposesTheOriginalsName) {
    // The checksum file uses the sha256sum line layout: a 64-character digest, two spaces, then a
    // name. The third line names a file that is not a part.
    const std::string digest(64, '0');
    writeFile(dir.file("Section1.mvr"), "abcd");
    writeFile(dir.file("Section2.mvr"), "ef");
    writeFile(dir.file("Section.sha256"), digest + "  Section1.mvr\n" + digest +
                                              "  Section2.mvr\n" + digest + "  видео 1.avi\n");
    open({dir.file("Section2.mvr")});
    EXPECT_EQ(control<QLineEdit>(u"Edit4"_s).text(),
              QString::fromStdString(dir.file("видео 1.avi")));
    EXPECT_EQ(listed().size(), 2);
}

TEST_F(OpenedFilesTest, ASetThatCannotBeFoundIsToldInTheErrorBox) {
    // No part exists, yet the error box names Section1.mvr, the set's first part, although
    // Section3 was given.
    open({dir.file("Section3.mvr")});
    EXPECT_EQ(currentPage(), &control<QWidget>(u"TabSheet2"_s));
    EXPECT_TRUE(listed().isEmpty());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, ScriptedDialogs::BoxKind::Error);
    EXPECT_TRUE(dialogs.boxes[0].text.startsWith(u"Не удалось соединить файлы.\n'"_s +
                                                 QString::fromStdString(dir.file("Section1.mvr"))))
        << dialogs.boxes[0].text.toStdString();
}

TEST_F(OpenedFilesTest, AnyOtherFileFillsTheSplitPage) {
    // Starting on page index 2 means that landing on TabSheet1 proves the open switched pages.
    control<QTabWidget>(u"PageControl1"_s).setCurrentIndex(2);
    const std::string source = dir.file("видео.avi");
    writeFile(source, "abc");
    open({source});
    EXPECT_EQ(currentPage(), &control<QWidget>(u"TabSheet1"_s));
    EXPECT_EQ(control<QLineEdit>(u"Edit1"_s).text(), QString::fromStdString(source));
    EXPECT_TRUE(listed().isEmpty());
}

}  // namespace

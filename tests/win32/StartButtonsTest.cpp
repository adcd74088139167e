#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/sets/PartName.h"
#include "engine/system/SystemFailure_win.h"
#include "engine/system/WideText_win.h"
#include "engine/text/Quoted.h"
#include "tests/support/PartSets.h"
#include "tests/support/TestFiles.h"
#include "tests/win32/WindowTest.h"

namespace {

using namespace mervaro;
using BoxKind = ScriptedDialogs::BoxKind;
namespace fs = std::filesystem;

// The two start buttons on real files in a temporary folder, with the real commands.
class StartButtonsTest : public WindowTest {
protected:
    fs::path path(const std::wstring& name) const { return folder.path() / name; }
    std::wstring folderText() const { return folder.path().wstring() + L"\\"; }

    static void write(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string read(const fs::path& file) {
        std::ifstream stream(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), {}};
    }
    // Bytes that differ from part to part, so a misplaced slice shows.
    static std::string pattern(std::size_t size) {
        std::string bytes(size, '\0');
        for (std::size_t index = 0; index < size; ++index)
            bytes[index] = static_cast<char>((index * 7 + index / 251) & 0xFF);
        return bytes;
    }
    void addToJoinList(const fs::path& file) {
        dialogs.fileAnswers = {file.wstring()};
        click(BitBtn5);
    }

    // What a user would type and click on the split and join pages: a digit into the part
    // size, a click on a picker, a key on the list, a click on the list's scroll bar.
    std::vector<MSG> userInput() const {
        return {
            {control(Edit3), WM_KEYDOWN, '5', 0, 0, {}},
            {control(Edit3), WM_CHAR, '5', 0, 0, {}},
            {control(BitBtn1), WM_LBUTTONDOWN, MK_LBUTTON, 0, 0, {}},
            {control(BitBtn1), WM_LBUTTONUP, 0, 0, 0, {}},
            {control(ListBox1), WM_KEYDOWN, VK_DELETE, 0, 0, {}},
            {control(ListBox1), WM_NCLBUTTONDOWN, HTVSCROLL, 0, 0, {}},
        };
    }

    test::TempDir folder;
};

TEST_F(StartButtonsTest, SplitCutsTheSourceAndReportsOnce) {
    const std::string source = pattern(3 * 65536 + 5);
    const fs::path sourcePath = path(L"исходный файл.bin");
    write(sourcePath, source);
    setText(Edit1, sourcePath.wstring());
    setText(Edit2, folderText());
    // During the notice the page is back at rest, and the source is still in its field.
    dialogs.whileBoxShown = [&](const ScriptedDialogs::Box&) {
        EXPECT_TRUE(enabled(BitBtn3));
        EXPECT_EQ(barPosition(ProgressBar1), 0);
        EXPECT_EQ(text(Edit1), sourcePath.wstring());
    };

    runCommand(BitBtn3);

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, BoxKind::Notice);
    EXPECT_EQ(dialogs.boxes[0].text, L"Выбранный файл " + sourcePath.wstring() +
                                         L" успешно разбит на 4 част(и/ей) по 64 кб");
    for (int part = 0; part < 4; ++part)
        EXPECT_EQ(read(path(L"Section" + std::to_wstring(part + 1) + L".mvr")),
                  source.substr(static_cast<std::size_t>(part) * 65536, 65536));
    EXPECT_FALSE(fs::exists(path(L"Section5.mvr")));
    EXPECT_EQ(text(Edit1), L"");
    EXPECT_EQ(text(Edit2), folderText());
    EXPECT_EQ(text(Edit3), L"64");
    EXPECT_TRUE(enabled(BitBtn3));
    // The fields take input again.
    MSG digit{control(Edit3), WM_CHAR, '5', 0, 0, {}};
    window.translateDialogMessage(digit);
    EXPECT_NE(text(Edit3), L"64");
}

TEST_F(StartButtonsTest, JoinConcatenatesInListOrderAndReportsWhileStillBusy) {
    write(path(L"a"), "abc");
    write(path(L"b"), "defgh");
    addToJoinList(path(L"b"));
    addToJoinList(path(L"a"));
    addToJoinList(path(L"b"));
    const fs::path destination = path(L"соединённый.bin");
    setText(Edit4, destination.wstring());
    // The join's notice comes while its button is still disabled, its bar full once the
    // joined file is on the device.
    dialogs.whileBoxShown = [&](const ScriptedDialogs::Box&) {
        EXPECT_FALSE(enabled(BitBtn8));
        EXPECT_EQ(barMaximum(ProgressBar2), 3000);
        EXPECT_EQ(barPosition(ProgressBar2), 3000);
    };

    runCommand(BitBtn8);

    EXPECT_EQ(read(destination), "defghabcdefgh");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, BoxKind::Notice);
    EXPECT_EQ(dialogs.boxes[0].text,
              L"Соединение файла произошло успешно. В результате образован файл: " +
                  destination.wstring());
    EXPECT_TRUE(enabled(BitBtn8));
    EXPECT_EQ(barPosition(ProgressBar2), 0);
    EXPECT_EQ(SendMessageW(control(ListBox1), LB_GETCOUNT, 0, 0), 3);
}

TEST_F(StartButtonsTest, MissingInputShowsTheErrorBoxAndTouchesNothing) {
    write(path(L"a"), "abc");
    for (const ControlId emptied : {Edit1, Edit2, Edit3}) {
        SCOPED_TRACE(testing::Message() << emptied);
        dialogs.boxes.clear();
        setText(Edit1, path(L"a").wstring());
        setText(Edit2, folderText());
        setText(Edit3, L"64");
        setText(emptied, L"");
        runCommand(BitBtn3);
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].kind, BoxKind::Error);
        EXPECT_TRUE(dialogs.boxes[0].ownedByWindow);
        EXPECT_EQ(dialogs.boxes[0].text, L"Некоторые поля не заполнены!");
        EXPECT_FALSE(fs::exists(path(L"Section1.mvr")));
    }

    // A join needs a destination and at least two sources.
    const fs::path destination = path(L"joined");
    for (const bool withDestination : {false, true}) {
        dialogs.boxes.clear();
        setText(Edit4, withDestination ? destination.wstring() : L"");
        click(BitBtn7);
        addToJoinList(path(L"a"));
        if (!withDestination) addToJoinList(path(L"a"));
        runCommand(BitBtn8);
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].kind, BoxKind::Error);
        EXPECT_EQ(dialogs.boxes[0].text,
                  L"Не выбраны файлы для объединения или не указан конечный файл!");
        EXPECT_FALSE(fs::exists(destination));
    }
}

// A lone surrogate has no UTF-8 form; any stand-in for it could name another file.
TEST_F(StartButtonsTest, AFieldWithNoUtf8FormCountsAsEmpty) {
    write(path(L"a"), "abc");
    setText(Edit1, path(L"a").wstring() + L'\xD800');
    setText(Edit2, folderText());
    runCommand(BitBtn3);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, L"Некоторые поля не заполнены!");
    EXPECT_FALSE(fs::exists(path(L"Section1.mvr")));
}

// A failure puts the page back at rest first, ready for another try, and then the error
// box names the command, the path and the system's reason in the system's language.
std::wstring failureText(const std::wstring& sentence, const fs::path& path,
                         const std::string& reason) {
    return sentence + L"\n" + *toWide(mervaro::quoted(test::utf8(path))) + L"\n" + *toWide(reason);
}

// Twenty parts of a split, dropped on the join list as a file manager gives them.
class DroppedPartsTest : public StartButtonsTest {
protected:
    void SetUp() override {
        write(path(L"source.bin"), source);
        test::splitWithChecksums(test::utf8(path(L"source.bin")), prefix, 1000);
    }

    void dropAndJoin() {
        std::vector<std::wstring> dropped;
        for (const std::string& name : test::inFileManagerOrder(prefix, 20))
            dropped.push_back(*toWide(name));
        ASSERT_EQ(dropped[1], path(L"части-Section10.mvr").wstring());
        drop(TabSheet2, inside(ListBox1), dropped);
        setText(Edit4, path(L"joined.bin").wstring());
        runCommand(BitBtn8);
    }

    const std::string source = pattern(19 * 1000 + 500);
    const std::string prefix = test::utf8(path(L"части-"));
};

// Without the checksum file, which would tell a misplaced part, the order alone gives the
// file back.
TEST_F(DroppedPartsTest, JoinInNumberOrderToTheSplitFile) {
    ASSERT_TRUE(fs::remove(test::fsPath(checksumFileName(prefix))));

    dropAndJoin();

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, BoxKind::Notice);
    EXPECT_EQ(read(path(L"joined.bin")), source);
}

TEST_F(DroppedPartsTest, ADamagedOneEndsTheJoinInTheErrorBoxNamingIt) {
    test::damageByte(partName(prefix, 7), 10);

    dropAndJoin();

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, BoxKind::Error);
    const std::wstring named = failureText(L"Не удалось соединить файлы.",
                                           path(L"части-Section7.mvr"), "Часть 7 повреждена: ");
    EXPECT_EQ(dialogs.boxes[0].text.substr(0, named.size()), named);
    EXPECT_TRUE(enabled(BitBtn8));
    EXPECT_EQ(barPosition(ProgressBar2), 0);
    // No file takes the destination's name with the parts before it.
    EXPECT_FALSE(fs::exists(path(L"joined.bin")));
    EXPECT_FALSE(fs::exists(path(L".joined.bin.mervaro-join")));
}

// Part 1 left in the destination field with the parts after it listed: the error box names
// it, and it is not written over.
TEST_F(DroppedPartsTest, ADestinationAmongThePartsEndsInTheErrorBoxBeforeAnythingIsWritten) {
    const std::string partOne = read(path(L"части-Section1.mvr"));
    for (int number = 2; number <= 20; ++number)
        addToJoinList(path(L"части-Section" + std::to_wstring(number) + L".mvr"));
    setText(Edit4, path(L"части-Section1.mvr").wstring());

    runCommand(BitBtn8);

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(dialogs.boxes[0].text,
              failureText(L"Не удалось соединить файлы.", path(L"части-Section1.mvr"),
                          "Это часть 1 соединяемого набора, она была бы потеряна. Видимо, "
                          "конечный файл не указан"));
    EXPECT_EQ(read(path(L"части-Section1.mvr")), partOne);
    EXPECT_TRUE(enabled(BitBtn8));
}

TEST_F(StartButtonsTest, FailedSplitPutsThePageAtRestThenTellsWhy) {
    write(path(L"source"), pattern(2 * 65536 + 1));
    fs::create_directory(path(L"dir-Section1.mvr"));
    struct Case {
        const wchar_t* what;
        std::wstring folder;
        fs::path failed;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {L"a folder that does not exist", path(L"нет такой").wstring() + L"\\",
         path(L"нет такой") / L"Section1.mvr", systemMessage(ERROR_PATH_NOT_FOUND)},
        {L"a part name that is a folder", path(L"dir-").wstring(), path(L"dir-Section1.mvr"),
         test::folderReason()},
    };
    for (const Case& failure : cases) {
        SCOPED_TRACE(failure.what);
        dialogs.boxes.clear();
        setText(Edit1, path(L"source").wstring());
        setText(Edit2, failure.folder);
        dialogs.whileBoxShown = [&](const ScriptedDialogs::Box&) {
            EXPECT_TRUE(enabled(BitBtn3));
            EXPECT_EQ(barPosition(ProgressBar1), 0);
            EXPECT_EQ(text(Edit1), L"");
        };

        runCommand(BitBtn3);

        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].kind, BoxKind::Error);
        EXPECT_TRUE(dialogs.boxes[0].ownedByWindow);
        EXPECT_EQ(dialogs.boxes[0].text, failureText(L"Не удалось разбить файл на части.",
                                                     failure.failed, failure.reason));
        EXPECT_EQ(text(Edit1), L"");
        EXPECT_TRUE(enabled(BitBtn3));
        EXPECT_EQ(barPosition(ProgressBar1), 0);
    }
}

TEST_F(StartButtonsTest, FailedJoinPutsThePageAtRestThenTellsWhyAndKeepsTheDestination) {
    write(path(L"a"), "abc");
    write(path(L"joined"), "what joined held");
    addToJoinList(path(L"a"));
    addToJoinList(path(L"missing"));
    addToJoinList(path(L"a"));
    setText(Edit4, path(L"joined").wstring());
    dialogs.whileBoxShown = [&](const ScriptedDialogs::Box&) {
        EXPECT_TRUE(enabled(BitBtn8));
        EXPECT_EQ(barPosition(ProgressBar2), 0);
    };

    runCommand(BitBtn8);

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(dialogs.boxes[0].text, failureText(L"Не удалось соединить файлы.", path(L"missing"),
                                                 test::missingFileReason()));
    EXPECT_EQ(read(path(L"joined")), "what joined held");
    EXPECT_FALSE(fs::exists(path(L".joined.mervaro-join")));
    EXPECT_TRUE(enabled(BitBtn8));
    EXPECT_EQ(barPosition(ProgressBar2), 0);
    EXPECT_EQ(SendMessageW(control(ListBox1), LB_GETCOUNT, 0, 0), 3);
}

// The joined file is written beside the destination under a temporary name and takes the
// destination's name, replacing what held it, once whole; a temporary a kill left there is
// replaced.
TEST_F(StartButtonsTest, JoinReplacesTheDestinationThroughATemporaryBesideIt) {
    write(path(L"a"), "abc");
    write(path(L"joined"), "a much longer earlier content");
    write(path(L".joined.mervaro-join"), "left by a kill");
    addToJoinList(path(L"a"));
    addToJoinList(path(L"a"));
    setText(Edit4, path(L"joined").wstring());
    std::vector<std::wstring> during;
    dialogs.whileBoxShown = [&](const ScriptedDialogs::Box&) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.path()))
            during.push_back(entry.path().filename().wstring());
    };

    runCommand(BitBtn8);

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, BoxKind::Notice);
    EXPECT_EQ(read(path(L"joined")), "abcabc");
    std::sort(during.begin(), during.end());
    EXPECT_EQ(during, (std::vector<std::wstring>{L"a", L"joined"})) << "no temporary left";
}

// The engine's own reasons are worded in Russian like the window's sentence, on a line the
// box has room for.
TEST_F(StartButtonsTest, ADeviceNameAsTheDestinationIsToldInRussian) {
    write(path(L"a"), "abc");
    addToJoinList(path(L"a"));
    addToJoinList(path(L"a"));
    setText(Edit4, path(L"nul.txt").wstring());

    runCommand(BitBtn8);

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(dialogs.boxes[0].text, failureText(L"Не удалось соединить файлы.", path(L"nul.txt"),
                                                 "Это имя Windows оставляет за устройством"));
    EXPECT_TRUE(enabled(BitBtn8));
    EXPECT_EQ(barPosition(ProgressBar2), 0);
}

// A notice in the middle of a split holds the command; meanwhile the window is the
// user's, except for what would change the command's input. Closing the window asks the
// split to stop; the window is gone once it has.
TEST_F(StartButtonsTest, WhileACommandRunsTheFieldsTakeNoInputAndClosingStopsItUnseen) {
    const std::string source = pattern(1000);
    write(path(L"small"), source);
    setText(Edit1, path(L"small").wstring());
    setText(Edit2, folderText());
    setText(Edit4, path(L"joined").wstring());
    addToJoinList(path(L"small"));
    addToJoinList(path(L"small"));
    bool sawMidRun = false;
    dialogs.whileBoxShown = [&](const ScriptedDialogs::Box& box) {
        EXPECT_EQ(box.text, L"Размер получаемых блоков не может быть больше размера файла");
        sawMidRun = true;
        EXPECT_TRUE(window.commandRunning());
        for (MSG input : userInput()) window.translateDialogMessage(input);
        EXPECT_EQ(text(Edit3), L"64");
        EXPECT_EQ(text(Edit4), path(L"joined").wstring());
        EXPECT_EQ(SendMessageW(control(ListBox1), LB_GETCOUNT, 0, 0), 2);
        EXPECT_EQ(dialogs.fileRequests.size(), 2u);
        // The links stay alive.
        MSG hover{control(LabelURL1), WM_MOUSEMOVE, 0, 0, 0, {}};
        window.translateDialogMessage(hover);
        EXPECT_EQ(window.link(LabelURL1).tag(), 1);
        // Pages still turn; the other start button starts nothing.
        showPage(TabSheet2);
        EXPECT_EQ(SendMessageW(control(PageControl1), TCM_GETCURSEL, 0, 0), 1);
        SendMessageW(control(BitBtn8), BM_CLICK, 0, 0);
        EXPECT_FALSE(fs::exists(path(L"joined")));
        SendMessageW(window.handle(), WM_CLOSE, 0, 0);
        EXPECT_FALSE(window.commandRunning());
        EXPECT_FALSE(IsWindow(window.handle()));
    };

    click(BitBtn3);
    window.waitForCommand();

    EXPECT_TRUE(sawMidRun);
    EXPECT_EQ(dialogs.fileRequests.size(), 2u);
    // The split stopped before its part or wrote all of it, and said nothing more.
    if (fs::exists(path(L"Section1.mvr"))) {
        EXPECT_EQ(read(path(L"Section1.mvr")), source);
    }
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_FALSE(IsWindow(window.handle()));
    EXPECT_FALSE(fs::exists(path(L"joined")));
}

}  // namespace

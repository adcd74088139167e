/*
 * Runs the split and join commands against a recording window and checks its log. The log shows
 * which boxes appear, where the bar stands and whether the starts are enabled while each box is
 * up, and what reaches the disk. The fixture starts the window at the running stage, so the log
 * holds only changes from there. The file also checks the controls for each stage and how the page
 * fields become split and join requests.
 */
#include "window/WindowCommands.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/text/Quoted.h"
#include "tests/engine/ResultValues.h"
#include "tests/support/TestFiles.h"
#include "tests/window/RecordingWindow.h"
#include "tests/window/FlushStretch.h"
#include "window/PageFields.h"

namespace {

using namespace mervaro;
using Log = std::vector<std::string>;

// A command as the runner runs it, on a page that has already taken its inputs away.
class WindowCommandsTest : public ::testing::Test {
protected:
    // Running leaves both starts on, so a box shown before the command changes the controls reads
    // "enabled".
    void SetUp() override { window.controls = controlsAt(Stage::running); }

    // Looks for the first part that a split into the folder's prefix writes.
    bool partWritten() const {
        return std::filesystem::exists(test::fsPath(folder.file("Section1.mvr")));
    }

    test::TempDir folder;
    test::RecordingWindow window;
};

TEST_F(WindowCommandsTest, MissingSplitInputShowsTheErrorBoxAndTouchesNothing) {
    const std::string source = folder.file("source");
    test::writeFile(source, "abc");
    const std::vector<SplitFields> cases = {
        {"", folder.prefix(), "64"}, {source, "", "64"}, {source, folder.prefix(), ""}};
    for (const SplitFields& fields : cases) {
        SCOPED_TRACE(fields.source + "|" + fields.folder + "|" + fields.partSize);
        window.log.clear();
        splitOnWindow(fields, window);
        // Empty fields are caught first: the bar is never set, so the box shows 0/0, and no lock
        // or disable is logged.
        EXPECT_EQ(window.log, Log{"error: Некоторые поля не заполнены! [bar 0/0, enabled]"});
    }
    EXPECT_FALSE(partWritten());
}

TEST_F(WindowCommandsTest, MissingJoinInputShowsTheErrorBoxAndTouchesNothing) {
    const std::string a = folder.file("a");
    test::writeFile(a, "abc");
    // A join needs a destination and at least two sources, so a single source counts as missing
    // input.
    for (const JoinFields& fields : {JoinFields{"", {a, a}}, JoinFields{folder.file("j"), {a}}}) {
        window.log.clear();
        joinOnWindow(fields, window);
        EXPECT_EQ(window.log,
                  Log{"error: Не выбраны файлы для объединения или не указан конечный файл! "
                      "[bar 0/0, enabled]"});
    }
    EXPECT_FALSE(std::filesystem::exists(test::fsPath(folder.file("j"))));
}

// A size that is no number is found once the source is open: a missing source is told first.
TEST_F(WindowCommandsTest, SplitFailureTellsWhyOverAPageAtRestWithTheSourceEmptied) {
    const std::string source = folder.file("source");
    test::writeFile(source, "abc");
    struct Case {
        SplitFields fields;
        std::string why;
    };
    // The missing source is given the size "abc", which is no number, so the case shows that the
    // open failure is reported instead.
    const std::vector<Case> cases = {
        {{source, folder.prefix(), "6 4"},
         "Размер части '6 4' не является целым числом от -2147483648 до 2147483647"},
        {{source, folder.prefix(), "0"}, "Размером части в 0 кб или меньше файл не разбить"},
        {{folder.file("missing"), folder.prefix(), "abc"},
         mervaro::quoted(folder.file("missing")) + "\n" + test::missingFileReason()},
    };
    for (const Case& failure : cases) {
        SCOPED_TRACE(failure.why);
        window.log.clear();
        splitOnWindow(failure.fields, window);
        // Each failure resets the bar to 0 and empties the source field before the error box
        // appears over a page at rest.
        const Log expected = {
            "position 0", "clear source",
            "error: Не удалось разбить файл на части.\n" + failure.why + " [bar 0/0, enabled]"};
        EXPECT_EQ(window.log, expected);
    }
    EXPECT_FALSE(partWritten());
}

TEST_F(WindowCommandsTest, PartLargerThanTheSourceIsToldBeforeAnyPartIsWritten) {
    const std::string source = folder.file("source");
    test::writeFile(source, "abc");
    bool writtenDuringNotice = true;
    window.whileBoxShown = [&] {
        // With one entry in the log, the box being shown is the first one, the warning, so no part
        // may exist yet.
        if (window.log.size() == 1) writtenDuringNotice = partWritten();
    };

    // "0x1" reads as 1 KB, more than the 3-byte source, yet the split still writes one part after
    // the warning.
    splitOnWindow({source, folder.prefix(), "0x1"}, window);

    EXPECT_FALSE(writtenDuringNotice);
    ASSERT_FALSE(window.log.empty());
    EXPECT_EQ(window.log.front(),
              "notice: Размер получаемых блоков не может быть больше размера файла [bar 0/0, "
              "enabled]");
    EXPECT_EQ(window.log.back(), "clear source");
    // The bar's maximum is the source's 3 bytes plus the stretch given to flushing them to the
    // device.
    EXPECT_EQ(window.log[window.log.size() - 2],
              "notice: Выбранный файл " + source +
                  " успешно разбит на 1 част(и/ей) по 0x1 кб [bar 0/" +
                  std::to_string(3 + test::flushStretch(3)) + ", enabled]");
    EXPECT_EQ(test::readFile(folder.file("Section1.mvr")), "abc");
}

// A destination with another name is written into in place, and the notice says so: the other
// name sees the joined bytes.
TEST_F(WindowCommandsTest, AJoinWrittenInPlaceSaysSoInItsNotice) {
    test::writeFile(folder.file("a"), "abc");
    test::writeFile(folder.file("b"), "de");
    const std::string joined = folder.file("joined");
    test::writeFile(joined, "earlier");
    // The error_code overload reports a file system without hard links instead of throwing, and
    // the test is then skipped.
    std::error_code error;
    std::filesystem::create_hard_link(test::fsPath(joined), test::fsPath(folder.file("other")),
                                      error);
    if (error) GTEST_SKIP() << "no hard links here: " << error.message();

    joinOnWindow({joined, {folder.file("a"), folder.file("b")}}, window);

    const std::string notice =
        "notice: Соединение файла произошло успешно. В результате "
        "образован файл: " +
        joined +
        ". Он записан поверх прежнего на его месте: новый файл не "
        "сохранил бы его другие имена, владельца или папку";
    EXPECT_NE(std::find_if(window.log.begin(), window.log.end(),
                           [&](const std::string& entry) { return entry.starts_with(notice); }),
              window.log.end());
    // The other name reads the joined bytes, which shows the destination's file was written over
    // rather than replaced.
    EXPECT_EQ(test::readFile(folder.file("other")), "abcde");
}

// The bar stands at the index of the last source finished, then moves through the last
// stretch as the joined file goes to the device: the notice shows over a full bar.
TEST_F(WindowCommandsTest, JoinShowsItsNoticeWhileDisabledOnceTheFileIsOnTheDevice) {
    test::writeFile(folder.file("a"), "abc");
    test::writeFile(folder.file("b"), "defgh");
    const std::string joined = folder.file("joined");

    // Three sources give a bar of 3000, 1000 for each; the first is joined again at the end,
    // giving "abcdefghabc".
    joinOnWindow({joined, {folder.file("a"), folder.file("b"), folder.file("a")}}, window);

    // After disabling, the bar gets its maximum and steps through 0, 0, 1000 and 2000 before the
    // flush moves it on.
    const Log copying = {"disable",    "maximum 3000",  "position 0",
                         "position 0", "position 1000", "position 2000"};
    // The notice shows over a full bar with the starts still disabled; only afterwards is the bar
    // reset and the starts enabled.
    const Log ending = {"position 3000",
                        "notice: Соединение файла произошло успешно. В результате образован "
                        "файл: " +
                            joined + " [bar 3000/3000, disabled]",
                        "position 0", "enable"};
    ASSERT_GE(window.log.size(), copying.size() + ending.size());
    EXPECT_EQ(Log(window.log.begin(), window.log.begin() + std::ssize(copying)), copying);
    EXPECT_EQ(Log(window.log.end() - std::ssize(ending), window.log.end()), ending);
    // Between them only the flush's moves, forward within the last source's stretch.
    std::int64_t last = 2000;
    for (auto entry = window.log.begin() + std::ssize(copying);
         entry < window.log.end() - std::ssize(ending); ++entry) {
        ASSERT_TRUE(entry->starts_with("position ")) << *entry;
        const std::int64_t position = std::stoll(entry->substr(9));
        EXPECT_GE(position, last);
        EXPECT_LE(position, 3000);
        last = position;
    }
    EXPECT_EQ(test::readFile(joined), "abcdefghabc");
}

TEST(ControlsTest, ACommandTakesTheInputsAndTheStartPressesAndDisablesItsOwnStartWhileWriting) {
    // Running takes away the inputs and the fourth flag while both starts stay on; splitting also
    // turns off the second flag and joining the third.
    EXPECT_EQ(controlsAt(Stage::idle), (Controls{true, true, true, true}));
    EXPECT_EQ(controlsAt(Stage::running), (Controls{false, true, true, false}));
    EXPECT_EQ(controlsAt(Stage::splitting), (Controls{false, false, true, false}));
    EXPECT_EQ(controlsAt(Stage::joining), (Controls{false, true, false, false}));
}

TEST(PageFieldsTest, ThePartSizeIsKilobytesAsTypedAndEveryRequestAsksForTheDevice) {
    // The size is kilobytes times 1024: a leading space is accepted, "$10" reads as hexadecimal
    // 16, and a negative size still parses.
    EXPECT_EQ(splitRequest({"s", "p", " 64"}).partSize, 65536);
    EXPECT_EQ(splitRequest({"s", "p", "$10"}).partSize, 16 * 1024);
    EXPECT_EQ(splitRequest({"s", "p", "-2"}).partSize, -2048);
    // The int maximum is accepted and multiplied in 64 bits; a trailing space, or one past the int
    // maximum, gives no size.
    EXPECT_EQ(splitRequest({"s", "p", "2147483647"}).partSize, 2147483647LL * 1024);
    EXPECT_EQ(splitRequest({"s", "p", "64 "}).partSize, std::nullopt);
    EXPECT_EQ(splitRequest({"s", "p", "2147483648"}).partSize, std::nullopt);
    const SplitRequest split = splitRequest({"s", "p", "1"});
    EXPECT_EQ(split.source, "s");
    EXPECT_EQ(split.partPrefix, "p");
    EXPECT_TRUE(split.sync);
    // Split and join requests alike ask for their data to be synced to the device.
    const JoinRequest join = test::valueOf(joinRequest({"d", {"a", "b"}}));
    EXPECT_EQ(join.destination, "d");
    EXPECT_EQ(join.sources, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(join.sync);
}

}  // namespace

#include <chrono>
#include <condition_variable>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QListWidget>
#include <QSignalSpy>
#include <QString>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "tests/ui/NamedPipe.h"
#include "tests/ui/StartButtonsTest.h"
#include "ui/Main.h"

namespace {

using namespace Qt::StringLiterals;
using BoxKind = ScriptedDialogs::BoxKind;

// Everything on the split and join pages that takes input, bar the two start buttons.
const std::initializer_list<QString> kInputs = {
    u"Edit1"_s, u"BitBtn1"_s, u"Edit2"_s,   u"BitBtn2"_s,  u"Edit3"_s,   u"UpDown1"_s,
    u"Edit4"_s, u"BitBtn4"_s, u"BitBtn5"_s, u"ListBox1"_s, u"BitBtn6"_s, u"BitBtn7"_s};

// A command held in the middle of its run by a named pipe in place of one of its files.
class RunningCommandTest : public StartButtonsTest {
protected:
    std::string pipePath(const QString& name) const { return folder.filePath(name).toStdString(); }

    // A split of four parts into parts/, held at the second part, which is a pipe.
    QByteArray prepareSplit() {
        const QByteArray source = pattern(3 * 65536 + 5);
        write(u"source.bin"_s, source);
        EXPECT_TRUE(QDir(folder.path()).mkdir(u"parts"_s));
        edit(u"Edit1"_s).setText(path(u"source.bin"_s));
        edit(u"Edit2"_s).setText(path(u"parts"_s) + QDir::separator());
        return source;
    }

    // A join of a, b, the pipe and then last, into joined.bin.
    void prepareJoin(const QString& last) {
        write(u"a"_s, "abc");
        write(u"b"_s, "defgh");
        write(u"c"_s, "xyz");
        for (const QString& name : {u"a"_s, u"b"_s, u"pipe"_s, last}) addToJoinList(name);
        edit(u"Edit4"_s).setText(path(u"joined.bin"_s));
    }

    // Presses a start button and returns once its command has first moved its bar; each
    // test places that just before the command reaches its pipe.
    void startUntilTheBarMoves(const QString& start, const QString& barName) {
        QSignalSpy moved(&bar(barName), &QProgressBar::valueChanged);
        click(start);
        EXPECT_TRUE(moved.wait(kCommandLimitMs)) << "the bar never moved";
    }

    // While the command runs: the window's thread handles a timer, the fields, the list and
    // the pickers take no input, and the start buttons stand as the commands left them.
    void expectLiveAndLocked(bool splitStartEnabled, bool joinStartEnabled) {
        QTimer timer;
        timer.setSingleShot(true);
        QSignalSpy fired(&timer, &QTimer::timeout);
        timer.start(0);
        EXPECT_TRUE(fired.wait(kCommandLimitMs));
        for (const QString& name : kInputs)
            EXPECT_FALSE(control<QWidget>(name).isEnabled()) << name.toStdString();
        EXPECT_EQ(button(u"BitBtn3"_s).isEnabled(), splitStartEnabled);
        EXPECT_EQ(button(u"BitBtn8"_s).isEnabled(), joinStartEnabled);
    }

    // As a user would: through the tabs, which stay usable, types into Edit3 and presses
    // the start button that is not running, with the mouse and with the space bar.
    void typeIntoEdit3AndPress(const QString& otherStart) {
        auto& pages = control<QTabWidget>(u"PageControl1"_s);
        QTabBar* tabs = pages.tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        EXPECT_EQ(pages.currentIndex(), 0);
        QTest::keyClicks(&edit(u"Edit3"_s), u"99"_s);
        const int otherPage = pages.indexOf(button(otherStart).parentWidget());
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(otherPage).center());
        EXPECT_EQ(pages.currentIndex(), otherPage);
        QPushButton& other = button(otherStart);
        QTest::mousePress(&other, Qt::LeftButton);
        EXPECT_FALSE(other.isDown());
        QTest::mouseRelease(&other, Qt::LeftButton);
        QTest::keyClick(&other, Qt::Key_Space);
    }

    // Closes the window from inside the program's loop, as its title bar's button does, and
    // returns once the loop has ended. A command that does not stop would hold the loop for
    // ever: after a while release opens the other end of its pipe, and the test fails
    // instead of hanging.
    void closeAndRunTheLoop(const std::function<void()>& release) {
        std::mutex mutex;
        std::condition_variable loopEnded;
        bool ended = false;
        std::thread watchdog([&] {
            std::unique_lock lock(mutex);
            if (!loopEnded.wait_for(lock, std::chrono::milliseconds(kCommandLimitMs),
                                    [&] { return ended; })) {
                ADD_FAILURE() << "the command did not stop";
                release();
            }
        });
        QTimer::singleShot(0, &window, [&] { window.close(); });
        const int status = QApplication::exec();
        {
            const std::lock_guard lock(mutex);
            ended = true;
        }
        loopEnded.notify_one();
        watchdog.join();
        EXPECT_EQ(status, 0);
        EXPECT_FALSE(window.isVisible());
    }

    void expectInputsTakeInputAgain() {
        for (const QString& name : kInputs)
            EXPECT_TRUE(control<QWidget>(name).isEnabled()) << name.toStdString();
    }
};

TEST_F(RunningCommandTest, SplitLeavesTheWindowLiveAndItsInputsLockedThenEndsAsBefore) {
    const QByteArray source = prepareSplit();
    NamedPipe part2(pipePath(u"parts/Section2.mvr"_s));
    write(u"x"_s, "x");
    addToJoinList(u"x"_s);
    addToJoinList(u"x"_s);
    edit(u"Edit4"_s).setText(path(u"joined.bin"_s));
    bool startEnabledDuringNotice = false;
    dialogs.whileBoxShown = [&](const ScriptedDialogs::Box&) {
        startEnabledDuringNotice = button(u"BitBtn3"_s).isEnabled();
    };
    QSignalSpy ended(&window, &mervaro::TMain::commandFinished);

    startUntilTheBarMoves(u"BitBtn3"_s, u"ProgressBar1"_s);
    EXPECT_EQ(bar(u"ProgressBar1"_s).value(), 65536);
    expectLiveAndLocked(false, true);
    typeIntoEdit3AndPress(u"BitBtn8"_s);
    part2.drain();
    ASSERT_TRUE(ended.wait(kCommandLimitMs));

    // One command ran, to the split's usual end.
    EXPECT_EQ(ended.count(), 1);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, u"Выбранный файл "_s + path(u"source.bin"_s) +
                                         u" успешно разбит на 4 част(и/ей) по 64 кб"_s);
    EXPECT_TRUE(startEnabledDuringNotice);
    EXPECT_EQ(edit(u"Edit1"_s).text(), QString());
    EXPECT_EQ(edit(u"Edit3"_s).text(), u"64"_s);
    EXPECT_EQ(bar(u"ProgressBar1"_s).value(), 0);
    EXPECT_EQ(read(u"parts/Section1.mvr"_s), source.first(65536));
    EXPECT_EQ(QByteArray::fromStdString(part2.drained()), source.mid(65536, 65536));
    EXPECT_EQ(read(u"parts/Section3.mvr"_s), source.mid(2 * 65536, 65536));
    EXPECT_EQ(read(u"parts/Section4.mvr"_s), source.sliced(3 * 65536));
    EXPECT_FALSE(QFile::exists(folder.filePath(u"joined.bin"_s)));
    expectInputsTakeInputAgain();
}

TEST_F(RunningCommandTest, JoinLeavesTheWindowLiveAndItsInputsLockedThenEndsAsBefore) {
    NamedPipe pipe(pipePath(u"pipe"_s));
    prepareJoin(u"c"_s);
    // A split, were one started, would leave its first part beside the sources.
    edit(u"Edit1"_s).setText(path(u"a"_s));
    edit(u"Edit2"_s).setText(path(u"split-"_s));
    int barDuringNotice = -1;
    bool startEnabledDuringNotice = true;
    dialogs.whileBoxShown = [&](const ScriptedDialogs::Box&) {
        barDuringNotice = bar(u"ProgressBar2"_s).value();
        startEnabledDuringNotice = button(u"BitBtn8"_s).isEnabled();
    };
    QSignalSpy ended(&window, &mervaro::TMain::commandFinished);

    startUntilTheBarMoves(u"BitBtn8"_s, u"ProgressBar2"_s);
    // A thousand steps to a source, the last source's being the flush's.
    EXPECT_EQ(bar(u"ProgressBar2"_s).value(), 1000);
    expectLiveAndLocked(true, false);
    typeIntoEdit3AndPress(u"BitBtn3"_s);
    pipe.feed("PIPE");
    ASSERT_TRUE(ended.wait(kCommandLimitMs));

    EXPECT_EQ(ended.count(), 1);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text,
              u"Соединение файла произошло успешно. В результате образован файл: "_s +
                  path(u"joined.bin"_s));
    EXPECT_EQ(barDuringNotice, 4000);
    EXPECT_FALSE(startEnabledDuringNotice);
    EXPECT_TRUE(button(u"BitBtn8"_s).isEnabled());
    EXPECT_EQ(bar(u"ProgressBar2"_s).value(), 0);
    EXPECT_EQ(read(u"joined.bin"_s), QByteArray("abcdefghPIPExyz"));
    EXPECT_EQ(edit(u"Edit3"_s).text(), u"64"_s);
    EXPECT_EQ(edit(u"Edit1"_s).text(), path(u"a"_s));
    EXPECT_FALSE(QFile::exists(folder.filePath(u"split-Section1.mvr"_s)));
    expectInputsTakeInputAgain();
}

TEST_F(RunningCommandTest, FailedJoinTellsWhyAndUnlocksTheWindow) {
    NamedPipe pipe(pipePath(u"pipe"_s));
    prepareJoin(u"gone"_s);
    QSignalSpy ended(&window, &mervaro::TMain::commandFinished);

    startUntilTheBarMoves(u"BitBtn8"_s, u"ProgressBar2"_s);
    expectLiveAndLocked(true, false);
    pipe.feed("PIPE");
    ASSERT_TRUE(ended.wait(kCommandLimitMs));

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, BoxKind::Error);
    EXPECT_TRUE(dialogs.boxes[0].text.startsWith(u"Не удалось соединить файлы.\n"_s));
    EXPECT_TRUE(button(u"BitBtn8"_s).isEnabled());
    EXPECT_EQ(bar(u"ProgressBar2"_s).value(), 0);
    // Nothing takes the destination's name, and nothing is left beside it.
    EXPECT_FALSE(QFile::exists(folder.filePath(u"joined.bin"_s)));
    EXPECT_FALSE(QFile::exists(folder.filePath(u".joined.bin.mervaro-join"_s)));
    EXPECT_EQ(control<QListWidget>(u"ListBox1"_s).count(), 4);
    expectInputsTakeInputAgain();
}

// Closing the window asks the running command to stop: one that waits on a pipe nobody
// opens at the other end ends there, a split keeping the parts it wrote and a join making no
// file, and the program's loop ends with no box.
TEST_F(RunningCommandTest, ClosingDuringASplitHeldByAPipeStopsItAndEndsTheLoopUnseen) {
    const QByteArray source = prepareSplit();
    NamedPipe part2(pipePath(u"parts/Section2.mvr"_s));
    startUntilTheBarMoves(u"BitBtn3"_s, u"ProgressBar1"_s);

    closeAndRunTheLoop([&] { part2.drain(); });

    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(read(u"parts/Section1.mvr"_s), source.first(65536));
    EXPECT_FALSE(QFile::exists(folder.filePath(u"parts/Section3.mvr"_s)));
}

TEST_F(RunningCommandTest, ClosingDuringAJoinHeldByAPipeStopsItAndEndsTheLoopUnseen) {
    NamedPipe pipe(pipePath(u"pipe"_s));
    prepareJoin(u"c"_s);
    startUntilTheBarMoves(u"BitBtn8"_s, u"ProgressBar2"_s);

    closeAndRunTheLoop([&] { pipe.feed(""); });

    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_FALSE(QFile::exists(folder.filePath(u"joined.bin"_s)));
    EXPECT_FALSE(QFile::exists(folder.filePath(u".joined.bin.mervaro-join"_s)));
}

}  // namespace

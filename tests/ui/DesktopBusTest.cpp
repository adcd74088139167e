#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QProgressBar>
#include <QSignalSpy>
#include <QString>
#include <QTest>

#include "tests/ui/NamedPipe.h"
#include "tests/ui/SessionBusRecorder.h"
#include "tests/ui/StartButtonsTest.h"

namespace {

using namespace Qt::StringLiterals;

// A window split as the desktop sees it on the session bus, held at its second part, a pipe,
// until the dock has seen its progress.
class DesktopBusTest : public StartButtonsTest {
protected:
    bool logged(const std::string& entry) const {
        return std::find(bus.log.begin(), bus.log.end(), entry) != bus.log.end();
    }

    SessionBusRecorder bus;
};

TEST_F(DesktopBusTest, SplitShowsItsProgressInTheDockAndInhibitsSuspendUntilItEnds) {
    // Four parts of 64 KiB; the second is a pipe.
    write(u"source.bin"_s, pattern(3 * 65536 + 5));
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"parts"_s));
    edit(u"Edit1"_s).setText(path(u"source.bin"_s));
    edit(u"Edit2"_s).setText(path(u"parts"_s) + QDir::separator());
    NamedPipe part2(folder.filePath(u"parts/Section2.mvr"_s).toStdString());
    QSignalSpy ended(&window, &mervaro::TMain::commandFinished);

    click(u"BitBtn3"_s);
    // Held at the second part, the dock shows the share of the bar that the first part filled.
    QProgressBar& progress = bar(u"ProgressBar1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress.value() > 0; }, kCommandLimitMs));
    // In whole thousandths, as the button takes them.
    const std::string held = "progress " + std::to_string(std::int64_t{1000} * progress.value() /
                                                          progress.maximum());
    ASSERT_TRUE(QTest::qWaitFor([&] { return logged(held); }, kCommandLimitMs))
        << held << " not in " << ::testing::PrintToString(bus.log);
    EXPECT_EQ(bus.log.front(), "inhibit 4");
    part2.drain();
    ASSERT_TRUE(ended.wait(kCommandLimitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return logged("close"); }, kCommandLimitMs))
        << ::testing::PrintToString(bus.log);

    // Inhibited first, then only progress going forward, then none, and the inhibition
    // released last.
    ASSERT_GE(bus.log.size(), 4u);
    EXPECT_EQ(bus.log[bus.log.size() - 2], "no progress");
    EXPECT_EQ(bus.log.back(), "close");
    int last = -1;
    for (std::size_t index = 1; index + 2 < bus.log.size(); ++index) {
        ASSERT_TRUE(bus.log[index].starts_with("progress ")) << bus.log[index];
        const int progress = std::stoi(bus.log[index].substr(9));
        EXPECT_GT(progress, last);
        last = progress;
    }
    EXPECT_EQ(part2.drained(), pattern(3 * 65536 + 5).mid(65536, 65536).toStdString());
}

}  // namespace

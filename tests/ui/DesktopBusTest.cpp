#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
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
using Inhibitor = SessionBusRecorder::Inhibitor;

// A window split as the desktop sees it on the session bus, held at its second part, a pipe,
// until the dock has seen its progress.
class DesktopBusTest : public StartButtonsTest {
protected:
    bool logged(const std::string& entry) const {
        return std::find(bus->log.begin(), bus->log.end(), entry) != bus->log.end();
    }
    bool waitFor(const std::string& entry) const {
        return QTest::qWaitFor([&] { return logged(entry); }, kCommandLimitMs);
    }

    // Starts a split of four parts of 64 KiB whose second is a pipe, and returns once the
    // dock has been shown the share of the bar the first part filled.
    void holdSplitAtItsSecondPart() {
        write(u"source.bin"_s, pattern(kSourceSize));
        ASSERT_TRUE(QDir(folder.path()).mkdir(u"parts"_s));
        edit(u"Edit1"_s).setText(path(u"source.bin"_s));
        edit(u"Edit2"_s).setText(path(u"parts"_s) + QDir::separator());
        part2.emplace(folder.filePath(u"parts/Section2.mvr"_s).toStdString());
        click(u"BitBtn3"_s);
        QProgressBar& progress = bar(u"ProgressBar1"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return progress.value() > 0; }, kCommandLimitMs));
        // In whole thousandths, as the button takes them.
        const std::string held = "progress " + std::to_string(std::int64_t{1000} *
                                                              progress.value() /
                                                              progress.maximum());
        ASSERT_TRUE(waitFor(held)) << held << " not in " << ::testing::PrintToString(bus->log);
    }

    void finishSplit() {
        QSignalSpy ended(&window, &mervaro::TMain::commandFinished);
        part2->drain();
        ASSERT_TRUE(ended.wait(kCommandLimitMs));
        EXPECT_EQ(part2->drained(), pattern(kSourceSize).mid(65536, 65536).toStdString());
    }

    static constexpr qsizetype kSourceSize = 3 * 65536 + 5;
    std::optional<SessionBusRecorder> bus;
    std::optional<NamedPipe> part2;
};

TEST_F(DesktopBusTest, SplitShowsItsProgressInTheDockAndInhibitsSuspendUntilItEnds) {
    bus.emplace(Inhibitor::portal);
    holdSplitAtItsSecondPart();
    EXPECT_EQ(bus->log.front(), "inhibit 4");
    EXPECT_FALSE(logged("close"));
    finishSplit();
    ASSERT_TRUE(waitFor("close")) << ::testing::PrintToString(bus->log);

    // Inhibited first, then only progress going forward, then none, and the inhibition
    // released last.
    ASSERT_GE(bus->log.size(), 4u);
    EXPECT_EQ(bus->log[bus->log.size() - 2], "no progress");
    EXPECT_EQ(bus->log.back(), "close");
    int last = -1;
    for (std::size_t index = 1; index + 2 < bus->log.size(); ++index) {
        ASSERT_TRUE(bus->log[index].starts_with("progress ")) << bus->log[index];
        const int progress = std::stoi(bus->log[index].substr(9));
        EXPECT_GT(progress, last);
        last = progress;
    }
}

// Where no portal answers, logind's sleep lock, here on the session bus standing in for the
// system's, is held until the split ends.
TEST_F(DesktopBusTest, WithoutAPortalLogindsSleepLockIsHeldUntilTheSplitEnds) {
    // The D-Bus library reads the buses' addresses once, at the first connection.
    ASSERT_EQ(qgetenv("DBUS_SYSTEM_BUS_ADDRESS"), qgetenv("DBUS_SESSION_BUS_ADDRESS"))
        << "run through ctest, which starts the suite with the session bus as the system's";
    bus.emplace(Inhibitor::logind);
    holdSplitAtItsSecondPart();
    ASSERT_TRUE(waitFor("sleep lock sleep block")) << ::testing::PrintToString(bus->log);
    EXPECT_FALSE(bus->sleepLockReleased());
    finishSplit();
    EXPECT_TRUE(QTest::qWaitFor([&] { return bus->sleepLockReleased(); }, kCommandLimitMs));
    // The dock's signal goes on the other bus, in no order with the lock.
    EXPECT_TRUE(waitFor("no progress")) << ::testing::PrintToString(bus->log);
}

}  // namespace

#include <cstdint>

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QProgressBar>
#include <QTest>

#include "tests/ui/MainWindowTest.h"

namespace {

using namespace Qt::StringLiterals;

// Counts the paint events one widget gets.
class Paints : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

// A bar over a large file moves a pixel or two with each step a slow device takes; every
// step is painted, not only those that move it by a whole chunk of the style's.
TEST_F(MainWindowTest, EveryStepOfASplitsBarIsPainted) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto& bar = control<QProgressBar>(u"ProgressBar1"_s);
    constexpr std::int64_t kMiB = std::int64_t{1} << 20;
    window.setBarMaximum(mervaro::Bar::split, 600 * kMiB);
    window.setBarPosition(mervaro::Bar::split, 0);
    QApplication::processEvents();
    Paints paints;
    bar.installEventFilter(&paints);
    for (int step = 1; step <= 5; ++step) {
        window.setBarPosition(mervaro::Bar::split, step * 2 * kMiB);
        QApplication::processEvents();
        EXPECT_EQ(paints.count, step) << "at " << step * 2 << " MiB of 600";
    }
    window.setBarPosition(mervaro::Bar::split, 10 * kMiB);
    QApplication::processEvents();
    EXPECT_EQ(paints.count, 5) << "a position that did not change is not painted again";
}

}  // namespace

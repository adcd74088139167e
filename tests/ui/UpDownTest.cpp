/*
 * Tests the TUpDown control that the window binds to Edit3, by clicking its arrow buttons and
 * pressing the Up and Down keys in the edit. Each test checks the text in Edit3 and the control's
 * position. The fixture finds each arrow among the control's child tool buttons by its arrow type,
 * and a parameterized suite types text into Edit3 first to see where the next step starts.
 */
#include "controls/UpDown.h"

#include <ostream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QToolButton>

#include "tests/ui/MainWindowTest.h"

namespace {

using namespace Qt::StringLiterals;

// UpDown1 as the window binds it to Edit3.
class UpDownTest : public MainWindowTest {
protected:
    void SetUp() override {
        // Shows the window and waits until it is exposed, before any test clicks an arrow or gives
        // Edit3 the focus.
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QToolButton& arrow(Qt::ArrowType type) {
        for (QToolButton* button : upDown.findChildren<QToolButton*>())
            if (button->arrowType() == type) return *button;
        // The method returns a reference, so an arrow that cannot be found is reported by
        // throwing, which gtest records as a failure.
        throw std::runtime_error("UpDown1 has no such arrow");
    }

    void clickArrow(Qt::ArrowType type, int times = 1) {
        for (int click = 0; click < times; ++click) QTest::mouseClick(&arrow(type), Qt::LeftButton);
    }

    mervaro::TUpDown& upDown = control<mervaro::TUpDown>(u"UpDown1"_s);
    QLineEdit& edit3 = control<QLineEdit>(u"Edit3"_s);
};

TEST_F(UpDownTest, ArrowsStopAtZeroAndAtOneHundredWithoutWrapping) {
    // From the starting 64, sixty-four steps down reach 0. One more step stays at 0.
    clickArrow(Qt::DownArrow, 64);
    EXPECT_EQ(edit3.text(), u"0"_s);
    clickArrow(Qt::DownArrow);
    EXPECT_EQ(edit3.text(), u"0"_s);
    EXPECT_EQ(upDown.position(), 0);

    // From 0, a hundred steps reach 100, and the next step does not wrap around to 0.
    clickArrow(Qt::UpArrow, 100);
    EXPECT_EQ(edit3.text(), u"100"_s);
    clickArrow(Qt::UpArrow);
    EXPECT_EQ(edit3.text(), u"100"_s);
    EXPECT_EQ(upDown.position(), 100);

    // Held down, an arrow keeps stepping.
    EXPECT_TRUE(arrow(Qt::UpArrow).autoRepeat());
    EXPECT_TRUE(arrow(Qt::DownArrow).autoRepeat());
}

TEST_F(UpDownTest, UpAndDownKeysStepWhileTheEditHasFocus) {
    edit3.setFocus();
    QTest::keyClick(&edit3, Qt::Key_Up);
    // One step up from 64 gives 65, and two steps down from there give 63.
    EXPECT_EQ(edit3.text(), u"65"_s);
    QTest::keyClick(&edit3, Qt::Key_Down);
    QTest::keyClick(&edit3, Qt::Key_Down);
    EXPECT_EQ(edit3.text(), u"63"_s);
    EXPECT_EQ(upDown.position(), 63);
}

struct TypedThenStepped {
    const char* typed;
    Qt::ArrowType arrow;
    const char* shown;
};

void PrintTo(const TypedThenStepped& step, std::ostream* out) {
    *out << '"' << step.typed << "\" then " << (step.arrow == Qt::UpArrow ? "up" : "down");
}

class UpDownAfterTypingTest : public UpDownTest,
                              public ::testing::WithParamInterface<TypedThenStepped> {};

// A number typed in the range is where the next step starts; anything else is ignored and
// the step starts from the position, 64.
TEST_P(UpDownAfterTypingTest, StepStartsFromATypedNumberInTheRange) {
    edit3.clear();
    QTest::keyClicks(&edit3, QString::fromUtf8(GetParam().typed));
    clickArrow(GetParam().arrow);
    EXPECT_EQ(edit3.text(), QString::fromUtf8(GetParam().shown));
}

// A typed "150" is out of range, so the step down starts from 64 and gives 63. A typed "abc" steps
// up from 64 to 65.
INSTANTIATE_TEST_SUITE_P(Typed, UpDownAfterTypingTest,
                         ::testing::Values(TypedThenStepped{"10", Qt::UpArrow, "11"},
                                           TypedThenStepped{"100", Qt::DownArrow, "99"},
                                           TypedThenStepped{"150", Qt::DownArrow, "63"},
                                           TypedThenStepped{"abc", Qt::UpArrow, "65"}),
                         [](const auto& tested) { return "Typed" + std::to_string(tested.index); });

}  // namespace

/*
 * Checks that ProgressScale maps a 64-bit progress range onto a bar whose range fits in int. A
 * range up to the int maximum passes through unchanged, a larger one is scaled so the bar keeps
 * the position's share of the whole, and an empty range gives a bar of maximum 1 at 0.
 */
#include "window/ProgressScale.h"

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t intMax = std::numeric_limits<int>::max();
constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();

struct Range {
    const char* name;
    std::int64_t maximum;
    std::int64_t position;
};

void PrintTo(const Range& range, std::ostream* out) { *out << range.name; }

class ProgressScaleTest : public ::testing::TestWithParam<Range> {};

TEST_P(ProgressScaleTest, BarKeepsTheProportion) {
    const auto [name, maximum, position] = GetParam();
    mervaro::ProgressScale scale;
    scale.setMaximum(maximum);

    // Whatever the scaling, the end of the range must fill the bar exactly.
    EXPECT_EQ(scale.barValue(maximum), scale.barMaximum());
    if (maximum <= intMax) {
        // A range that fits is kept as it is.
        EXPECT_EQ(scale.barMaximum(), maximum);
        EXPECT_EQ(scale.barValue(position), position);
    } else {
        // The scaled bar must stay fine enough: for SixGibibytes, position 5<<30 of 6<<30 must
        // show within 1e-8 of 5/6.
        EXPECT_GT(scale.barMaximum(), intMax / 4);
        const double shown = double(scale.barValue(position)) / scale.barMaximum();
        EXPECT_NEAR(shown, double(position) / double(maximum), 1e-8);
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, ProgressScaleTest,
                         ::testing::Values(Range{"Small", 3, 2},
                                           Range{"LargestThatFits", intMax, intMax - 1},
                                           Range{"JustTooLarge", intMax + 1, intMax / 3},
                                           Range{"SixGibibytes", 6LL << 30, 5LL << 30},
                                           Range{"Largest", int64Max, int64Max / 7 * 3}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// A maximum of 0 becomes 1, so the bar has a range and a value of 0 shows it empty.
TEST(ProgressScaleEmptyTest, EmptyRangeShowsAnEmptyBarRatherThanABusyOne) {
    mervaro::ProgressScale scale;
    scale.setMaximum(0);
    EXPECT_EQ(scale.barMaximum(), 1);
    EXPECT_EQ(scale.barValue(0), 0);
}

}  // namespace

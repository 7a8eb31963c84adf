// The axes of the charts: ticks on round numbers that cover the figures, and their labels.
#include "tarnwick/chart/chart_axes.h"

#include <gtest/gtest.h>

namespace {

// Checks how a range of figures becomes an axis: roundTicks picks the step and the end ticks,
// tickDecimals sizes the labels, and scaled turns values into coordinates.
TEST(ChartAxes, TicksOfRoundTotalsAreOnWholeStrokesAndCoverTheRange) {
    Ticks ticks = roundTicks(59, 105, 8);
    EXPECT_EQ(ticks.step, 10);
    EXPECT_EQ(tickValue(ticks, 0), 50);
    EXPECT_EQ(tickValue(ticks, ticks.count - 1), 110);
    // Six steps of 10 run from 50 to 110; steps of 5 would need ten, over the limit of 8.
    EXPECT_LE(ticks.count - 1, 8);
}

TEST(ChartAxes, TicksOfStrokesOverParAreOnTenthsAndIncludeZero) {
    Ticks ticks = roundTicks(-0.16, 1.42, 6);
    EXPECT_EQ(ticks.step, 0.5);
    EXPECT_EQ(tickValue(ticks, 0), -0.5);
    EXPECT_EQ(tickValue(ticks, ticks.count - 1), 1.5);
    ticks = roundTicks(0, 0.3, 6);
    // 0.05 and 0.3 have no exact binary form, so these comparisons tolerate rounding.
    EXPECT_DOUBLE_EQ(ticks.step, 0.05);
    EXPECT_DOUBLE_EQ(tickValue(ticks, ticks.count - 1), 0.3);
}

TEST(ChartAxes, ADomainOfOneValueIsWidenedByAStepEachSide) {
    Ticks ticks = roundTicks(72, 72, 8);
    EXPECT_LT(tickValue(ticks, 0), 72);
    EXPECT_GT(tickValue(ticks, ticks.count - 1), 72);
}

TEST(ChartAxes, TickLabelsHaveTheDecimalsTheirStepNeeds) {
    EXPECT_EQ(tickDecimals(1), 0);
    EXPECT_EQ(tickDecimals(10), 0);
    EXPECT_EQ(tickDecimals(0.5), 1);
    EXPECT_EQ(tickDecimals(0.25), 2);
    EXPECT_EQ(tickDecimals(0.05), 2);
    EXPECT_EQ(tickDecimals(2.5), 1);
}

TEST(ChartAxes, ScalesMapTheDomainOntoCoordinatesEitherWay) {
    LinearScale y{50, 110, 270, 34};
    EXPECT_DOUBLE_EQ(scaled(y, 50), 270);
    EXPECT_DOUBLE_EQ(scaled(y, 110), 34);
    // 80 is halfway from 50 to 110, so it lands at 270 - 236 / 2 = 152.
    EXPECT_DOUBLE_EQ(scaled(y, 80), 152);
}

}  // namespace

// The axes of the charts: ticks on round numbers that cover the figures, and their labels.
#include "tarnwick/chart/chart_axes.h"

#include <gtest/gtest.h>

namespace {

TEST(ChartAxes, TicksOfRoundTotalsAreOnWholeStrokesAndCoverTheRange) {
    // A step of 5 would need 10 steps, from 55 to 105, which is more than 8; a step of 10 needs 6,
    // from 50 to 110.
    Ticks ticks = roundTicks(59, 105, 8);
    EXPECT_EQ(ticks.step, 10);
    EXPECT_EQ(tickValue(ticks, 0), 50);
    EXPECT_EQ(tickValue(ticks, ticks.count - 1), 110);
    EXPECT_LE(ticks.count - 1, 8);
}

TEST(ChartAxes, TicksOfStrokesOverParAreOnTenthsAndIncludeZero) {
    Ticks ticks = roundTicks(-0.16, 1.42, 6);
    EXPECT_EQ(ticks.step, 0.5);
    EXPECT_EQ(tickValue(ticks, 0), -0.5);
    EXPECT_EQ(tickValue(ticks, ticks.count - 1), 1.5);
    // Exactly as many steps as allowed: 0.3 / 0.05 is 6. Unlike 0.5, a step of 0.05 has no exact
    // binary form, hence the comparison with a tolerance.
    ticks = roundTicks(0, 0.3, 6);
    EXPECT_DOUBLE_EQ(ticks.step, 0.05);
    EXPECT_DOUBLE_EQ(tickValue(ticks, ticks.count - 1), 0.3);
}

// The smallest step can overrule the count: 71 to 73 would fit 10 steps of 0.2, but with a
// smallest of 1 it gets steps of 1. Otherwise the limit decides: 60 to 80 takes 10 steps of 2, and
// when just 8 are allowed, 4 of 5.
TEST(ChartAxes, StepsAreOneTwoOrFiveTimesAPowerOfTenAndNoFinerThanAsked) {
    struct Case {
        double low, high;
        int maxSteps;
        double smallest;
        double step;
    };
    // 60 to 80 in 8 steps once took 2.5, whose labels on whole strokes read 62 for 62.5.
    for (const Case& c :
         {Case{60, 80, 8, 1, 5}, Case{60, 80, 10, 1, 2}, Case{71, 73, 10, 1, 1},
          Case{72, 72, 10, 1, 1}, Case{-0.16, 0.1, 6, 0.1, 0.1}, Case{-4.9, 13.4, 6, 0.1, 5},
          Case{0, 1.44, 8, 0.01, 0.2}, Case{0.7, 0.72, 8, 0.01, 0.01}}) {
        SCOPED_TRACE(testing::Message() << c.low << " to " << c.high);
        Ticks ticks = roundTicks(c.low, c.high, c.maxSteps, c.smallest);
        EXPECT_DOUBLE_EQ(ticks.step, c.step);
        EXPECT_LE(tickValue(ticks, 0), c.low + 1e-9);
        EXPECT_GE(tickValue(ticks, ticks.count - 1), c.high - 1e-9);
        EXPECT_LE(ticks.count - 1, c.maxSteps);
    }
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
    // The coordinates run downwards, 50 at 270 and 110 at 34, as on a page whose y grows towards
    // the bottom. The value 80 is halfway, so it lands at 270 - 236 / 2 = 152.
    LinearScale y{50, 110, 270, 34};
    EXPECT_DOUBLE_EQ(scaled(y, 50), 270);
    EXPECT_DOUBLE_EQ(scaled(y, 110), 34);
    EXPECT_DOUBLE_EQ(scaled(y, 80), 152);
}

}  // namespace

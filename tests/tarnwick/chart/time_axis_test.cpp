// The time axis: stretches of more than 12 months without a mark, and stretches that would
// take more than a fifth of the plot, are cut out; runs share the width by the days they
// span, none too narrow for its marks; labels lie apart.
#include "tarnwick/chart/time_axis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tarnwick/rounds/round_dates.h"

namespace {

std::int32_t day(std::uint16_t year, std::uint16_t month, std::uint16_t dayOfMonth) {
    return dayNumber({year, month, dayOfMonth});
}

// Marks on every 10th day of the stretch, both ends included.
std::vector<std::int32_t> everyTenDays(std::int32_t first, std::int32_t last) {
    std::vector<std::int32_t> days;
    for (std::int32_t d = first; d < last; d += 10) {
        days.push_back(d);
    }
    days.push_back(last);
    return days;
}

TEST(TimeAxis, ABreakIsNamedByTheYearsOnBothSidesAndItsLength) {
    struct Case {
        std::int32_t before, after;
        std::string text, length;
    };
    for (const Case& c : {
             Case{day(1993, 8, 2), day(2027, 1, 3), "1993 \u00B7 33 years \u00B7 2027", "33 years"},
             // Whole years and months: a day short of 34 years is 33.
             Case{day(1993, 8, 2), day(2027, 8, 1), "1993 \u00B7 33 years \u00B7 2027", "33 years"},
             Case{day(1993, 8, 2), day(2027, 8, 2), "1993 \u00B7 34 years \u00B7 2027", "34 years"},
             Case{day(1991, 11, 20), day(1993, 1, 25), "1991 \u00B7 14 months \u00B7 1993",
                  "14 months"},
             Case{day(1993, 3, 1), day(1993, 8, 10), "March \u00B7 5 months \u00B7 August 1993",
                  "5 months"},
             Case{day(1993, 3, 30), day(1993, 4, 22), "March \u00B7 23 days \u00B7 April 1993",
                  "23 days"},
         }) {
        EXPECT_EQ(breakText(c.before, c.after), c.text);
        EXPECT_EQ(breakLength(c.before, c.after), c.length);
    }
}

TEST(TimeAxis, AStretchOfMoreThanTwelveMonthsIsCutOut) {
    // Thirteen years of rounds, so that twelve months take less than a fifth of the plot.
    struct Case {
        std::int32_t next;
        std::size_t runs;
    };
    const std::int32_t last = day(1993, 8, 2);
    const Case cases[] = {
        {day(1994, 8, 2), 1},   // twelve months to the day: kept
        {day(1994, 8, 3), 2},   // a day more: cut
        {day(2026, 6, 14), 2},  // 33 years
    };
    for (const Case& c : cases) {
        std::vector<std::int32_t> days = everyTenDays(day(1980, 3, 2), last);
        days.push_back(c.next);
        TimeAxis axis = timeAxis(days, 56, 696);
        ASSERT_EQ(axis.runs.size(), c.runs) << isoDate(dateOfDay(c.next));
        EXPECT_EQ(axis.runs.back().lastDay, c.next);
        if (c.runs == 2) {
            EXPECT_EQ(axis.runs[0].lastDay, last);
            EXPECT_EQ(axis.runs[1].firstDay, c.next);
        }
    }
}

TEST(TimeAxis, NoGapBetweenTwoMarksTakesMoreThanAFifthOfThePlot) {
    // Two years of rounds, a pause of eleven months, half a year, and a lone round.
    std::vector<std::int32_t> days = everyTenDays(day(1991, 1, 1), day(1992, 12, 31));
    std::vector<std::int32_t> later = everyTenDays(day(1993, 12, 1), day(1994, 5, 31));
    days.insert(days.end(), later.begin(), later.end());
    days.push_back(day(1994, 12, 1));
    const TimeAxis axis = timeAxis(days, 56, 696);
    std::vector<double> xs;
    xs.reserve(days.size());
    for (std::int32_t d : days) {
        xs.push_back(axisX(axis, d));
    }
    for (std::size_t i = 1; i < xs.size(); ++i) {
        EXPECT_GT(xs[i], xs[i - 1]) << i;
        EXPECT_LE(xs[i] - xs[i - 1], (696 - 56) / 5.0) << i;
    }
    EXPECT_GE(xs.front(), 56);
    EXPECT_LE(xs.back(), 696);
    // The eleven months are cut out; every run is wide enough for its marks.
    ASSERT_GE(axis.runs.size(), 2u);
    EXPECT_EQ(axis.runs[0].lastDay, day(1992, 12, 31));
    for (const TimeRun& run : axis.runs) {
        EXPECT_GE(run.right - run.left, 28 - 1e-9);
    }
}

TEST(TimeAxis, RunsShareTheWidthByTheDaysTheySpanAndALoneDayIsCentred) {
    // Two years, then a single day decades later: the day takes the narrowest run.
    std::vector<std::int32_t> days = everyTenDays(day(1991, 1, 1), day(1993, 1, 1));
    days.push_back(day(2026, 6, 14));
    const TimeAxis axis = timeAxis(days, 56, 696);
    ASSERT_EQ(axis.runs.size(), 2u);
    EXPECT_NEAR(axis.runs[1].right - axis.runs[1].left, 28, 1e-9);
    EXPECT_NEAR(axis.runs[1].right, 696, 1e-9);
    EXPECT_NEAR(axis.runs[1].left - axis.runs[0].right, axisBreakWidth, 1e-9);
    EXPECT_NEAR(axisX(axis, day(2026, 6, 14)), 696 - 14, 1e-9);
    // A single day alone takes the whole plot and stands in its middle.
    const TimeAxis lone = timeAxis({day(2001, 5, 5), day(2001, 5, 5)}, 56, 696);
    ASSERT_EQ(lone.runs.size(), 1u);
    EXPECT_NEAR(axisX(lone, day(2001, 5, 5)), 376, 1e-9);
}

TEST(TimeAxis, YearsAreLabelledApartAndARunWithoutANewYearIsNamed) {
    std::vector<std::int32_t> days = everyTenDays(day(1991, 3, 2), day(1993, 8, 2));
    days.push_back(day(2026, 6, 14));
    const std::vector<TimeTick> ticks = timeTicks(timeAxis(days, 56, 696));
    std::vector<std::int32_t> years;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        years.push_back(ticks[i].year);
        if (i > 0) {
            EXPECT_GE(ticks[i].x - ticks[i - 1].x, 38 - 1e-9);
        }
    }
    EXPECT_EQ(years, (std::vector<std::int32_t>{1991, 1992, 1993, 2026}));
    EXPECT_FALSE(ticks[0].gridline);  // the first round's year
    EXPECT_TRUE(ticks[1].gridline);   // 1 January 1992
    EXPECT_FALSE(ticks[3].gridline);  // the lone day's year

    // Decades of rounds: years on a longer step, still apart.
    const std::vector<TimeTick> decades =
        timeTicks(timeAxis(everyTenDays(day(1980, 1, 1), day(2089, 12, 31)), 56, 696));
    ASSERT_GE(decades.size(), 5u);
    for (std::size_t i = 1; i < decades.size(); ++i) {
        EXPECT_GE(decades[i].x - decades[i - 1].x, 38 - 1e-9);
    }
}

// A day that falls inside a cut stretch (a round of a player not charted) is drawn at the
// run nearer to it, at that run's end.
TEST(TimeAxis, ADayInsideABreakIsDrawnAtTheNearerRun) {
    std::vector<std::int32_t> days = everyTenDays(day(1990, 1, 1), day(1991, 1, 1));
    const std::vector<std::int32_t> later = everyTenDays(day(1995, 1, 1), day(1996, 1, 1));
    days.insert(days.end(), later.begin(), later.end());
    TimeAxis axis = timeAxis(days, 56, 696);
    ASSERT_EQ(axis.runs.size(), 2U);
    const std::int32_t firstEnd = axis.runs[0].lastDay;
    const std::int32_t secondStart = axis.runs[1].firstDay;
    EXPECT_EQ(runOf(axis, firstEnd + 30), 0U);
    EXPECT_EQ(runOf(axis, secondStart - 30), 1U);
    EXPECT_EQ(axisX(axis, firstEnd + 30), axisX(axis, firstEnd));
    EXPECT_EQ(axisX(axis, secondStart - 30), axisX(axis, secondStart));
}

}  // namespace

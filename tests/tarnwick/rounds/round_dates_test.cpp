// The calendar of the charts: day numbers for the time axis, month keys, dates in words
// and the dates of the command line.
#include "tarnwick/rounds/round_dates.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ChartDates, DayNumbersCountFromTheFirstOfJanuary1970) {
    EXPECT_EQ(dayNumber({1970, 1, 1}), 0);
    EXPECT_EQ(dayNumber({1969, 12, 31}), -1);
    EXPECT_EQ(dayNumber({2000, 3, 1}), 11017);  // after the leap day of a year divisible by 400
    EXPECT_EQ(dayNumber({1991, 7, 4}) - dayNumber({1991, 7, 3}), 1);
    EXPECT_EQ(dayNumber({1992, 3, 1}) - dayNumber({1992, 2, 28}), 2);
    EXPECT_EQ(dayNumber({1900, 3, 1}) - dayNumber({1900, 2, 28}), 1);  // 1900 has no leap day
    EXPECT_EQ(yearStart(1993), dayNumber({1993, 1, 1}));
}

TEST(ChartDates, AThirtyFirstOfFebruaryRunsOnIntoMarch) {
    EXPECT_TRUE(isCalendarDate({1993, 2, 31}));
    EXPECT_EQ(dayNumber({1993, 2, 31}), dayNumber({1993, 3, 3}));
}

TEST(ChartDates, OnlyTheYearsOfADosClockAndRealMonthsAndDaysAreOnTheCalendar) {
    EXPECT_TRUE(isCalendarDate({1980, 1, 1}));
    EXPECT_TRUE(isCalendarDate({2107, 12, 31}));
    EXPECT_FALSE(isCalendarDate({1979, 12, 31}));
    EXPECT_FALSE(isCalendarDate({2108, 1, 1}));
    EXPECT_FALSE(isCalendarDate({1993, 0, 4}));
    EXPECT_FALSE(isCalendarDate({1993, 13, 4}));
    EXPECT_FALSE(isCalendarDate({1993, 7, 0}));
    EXPECT_FALSE(isCalendarDate({1993, 7, 32}));
    EXPECT_TRUE(isCalendarDate({1993, 12, 31}));
}

TEST(ChartDates, DatesOrderByYearThenMonthThenDayWhateverTheirValues) {
    EXPECT_LT(dateOrder({1992, 12, 31}), dateOrder({1993, 1, 1}));
    EXPECT_LT(dateOrder({1993, 1, 31}), dateOrder({1993, 2, 1}));
    EXPECT_LT(dateOrder({1993, 12, 255}), dateOrder({1993, 13, 0}));
    EXPECT_EQ(dateOrder({1993, 7, 4}), dateOrder({1993, 7, 4}));
}

TEST(ChartDates, MonthKeysFollowEachOtherAcrossTheYearsAndGiveTheirMonthBack) {
    EXPECT_EQ(monthKey({1993, 1, 20}) - monthKey({1992, 12, 1}), 1);
    RoundDate month = monthOfKey(monthKey({1993, 7, 4}));
    EXPECT_EQ(month.year, 1993);
    EXPECT_EQ(month.month, 7);
    EXPECT_EQ(monthInWords(monthKey({1993, 7, 4})), "July 1993");
    EXPECT_EQ(dateInWords({1991, 3, 2}), "2 March 1991");
}

TEST(ChartDates, CommandLineDatesAreYearMonthDayThatTheCalendarHas) {
    struct Case {
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"1993-07-04", true},   {"2000-02-29", true},  {"1992-02-29", true},  {"1993-02-29", false},
        {"1900-02-29", false},  {"1993-04-31", false}, {"1993-13-01", false}, {"1993-00-10", false},
        {"1993-07-00", false},  {"1993-7-4", false},   {"93-07-04", false},   {"1993/07/04", false},
        {"1993-07-04x", false}, {"+993-07-04", false}, {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseIsoDate(c.text).has_value(), c.valid) << c.text;
    }
    std::optional<RoundDate> date = parseIsoDate("1993-07-04");
    ASSERT_TRUE(date);
    EXPECT_EQ(date->year, 1993);
    EXPECT_EQ(date->month, 7);
    EXPECT_EQ(date->day, 4);
}

}  // namespace

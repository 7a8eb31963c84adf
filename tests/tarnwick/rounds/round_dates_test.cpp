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

// A day of the command line is written as the tool writes days: the year in four digits,
// or five up to 65535; the day 1 to 31 in any month, as a record may hold it. A month or a
// year stands for its first day, or with last for its last.
TEST(ChartDates, CommandLineDaysAreTheDaysTheToolWritesAndMonthsAndYearsTheirEnds) {
    struct Case {
        std::string text;
        bool last;
        std::optional<RoundDate> day;
    };
    const Case cases[] = {
        {"1993-07-04", false, RoundDate{1993, 7, 4}},
        {"1993-07-04", true, RoundDate{1993, 7, 4}},
        {"1993-02-31", false, RoundDate{1993, 2, 31}},
        {"0000-01-01", false, RoundDate{0, 1, 1}},
        {"65535-07-04", false, RoundDate{65535, 7, 4}},
        {"10000-01-01", true, RoundDate{10000, 1, 1}},
        {"1992", false, RoundDate{1992, 1, 1}},
        {"1992", true, RoundDate{1992, 12, 31}},
        {"1992-02", false, RoundDate{1992, 2, 1}},
        {"1992-02", true, RoundDate{1992, 2, 29}},
        {"1993-02", true, RoundDate{1993, 2, 28}},
        {"1900-02", true, RoundDate{1900, 2, 28}},
        {"1993-04", true, RoundDate{1993, 4, 30}},
        {"65535", true, RoundDate{65535, 12, 31}},
        {"1993-02-32", false, std::nullopt},
        {"1993-13-01", false, std::nullopt},
        {"1993-00-10", false, std::nullopt},
        {"1993-07-00", false, std::nullopt},
        {"1993-13", true, std::nullopt},
        {"1993-7-4", false, std::nullopt},
        {"1993-7", false, std::nullopt},
        {"93-07-04", false, std::nullopt},
        {"199", false, std::nullopt},
        {"1993/07/04", false, std::nullopt},
        {"1993-07-04x", false, std::nullopt},
        {"1993-07-", false, std::nullopt},
        {"1993-", false, std::nullopt},
        {"+993-07-04", false, std::nullopt},
        {"01993-07-04", false, std::nullopt},
        {"65536-01-01", false, std::nullopt},
        {"99999", false, std::nullopt},
        {"", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + (c.last ? " (last)" : ""));
        std::optional<RoundDate> day = parseIsoDate(c.text, c.last);
        ASSERT_EQ(day.has_value(), c.day.has_value());
        if (day) {
            EXPECT_EQ(std::vector<int>({day->year, day->month, day->day}),
                      std::vector<int>({c.day->year, c.day->month, c.day->day}));
        }
    }
}

}  // namespace

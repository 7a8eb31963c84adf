// datemark: the bytes of DATE.TMP, the range of the marker dates, and what a refused or
// failed step leaves behind. The clock is the simulated one of the test platform.
#include "datemark/date_marker.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "datemark/marker_date.h"
#include "datemark/saved_date_format.h"
#include "platform/program_stop.h"
#include "platform/random.h"
#include "tests/support/game_files.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_platform.h"

namespace {

class DateMarker : public ::testing::Test {
protected:
    ScratchDir scratch;

    DateMarker() { resetTestPlatform(); }
};

TEST_F(DateMarker, RunOnFourteenthOfMarch1991At2137SavesC707030E0015) {
    runDateMarker();

    EXPECT_EQ(readWholeFile("DATE.TMP"), (Bytes{0xC7, 0x07, 0x03, 0x00, 0x0E, 0x00, 0x15, 0x00}));
    EXPECT_EQ(testConsole.output, "");
}

TEST_F(DateMarker, SavesTheHourOnlyAndReplacesAnOlderFile) {
    struct Case {
        TimeOfDay time;
        std::uint16_t savedHour;
    };
    const Case cases[] = {
        {{21, 59, 59, 99}, 21}, {{21, 0, 0, 0}, 21}, {{0, 5, 0, 0}, 0}, {{23, 30, 0, 0}, 23}};
    for (const Case& c : cases) {
        resetTestPlatform();
        simulatedClock.date = {2024, 12, 31};
        simulatedClock.time = c.time;
        writeWholeFile("DATE.TMP", Bytes(12, 0xEE));

        runDateMarker();

        EXPECT_EQ(readWholeFile("DATE.TMP"), savedDateBytes(2024, 12, 31, c.savedHour))
            << "at " << c.time.hour << ":" << c.time.minute;
    }
}

TEST_F(DateMarker, SetsOneMarkerDateAndLeavesTheTimeOfDay) {
    runDateMarker();

    ASSERT_EQ(simulatedClock.datesSet.size(), 1u);
    CalendarDate marker = simulatedClock.datesSet[0];
    EXPECT_GE(marker.year, 2000);
    EXPECT_LE(marker.year, 2090);
    EXPECT_EQ(simulatedClock.time.hour, 21);
    EXPECT_EQ(simulatedClock.time.minute, 37);
}

TEST_F(DateMarker, RefusedSetRemovesDateTmpAndStopsWithDateNotSet) {
    simulatedClock.refuseSetWith = EPERM;

    ProgramStopped stop = stopOf([&] { runDateMarker(); });
    EXPECT_EQ(stop.code, dateNotSet);
    EXPECT_NE(stop.message.find("setting the date"), std::string::npos) << stop.message;
    EXPECT_NE(stop.message.find("CAP_SYS_TIME"), std::string::npos) << stop.message;
    EXPECT_FALSE(std::filesystem::exists("DATE.TMP"));
    EXPECT_EQ(simulatedClock.date.year, 1991);
    EXPECT_EQ(testConsole.output, "");
}

TEST_F(DateMarker, DateTmpThatCannotBeCreatedStopsBeforeTheDateIsSet) {
    std::filesystem::create_directory("DATE.TMP");

    ProgramStopped stop = stopOf([&] { runDateMarker(); });
    EXPECT_NE(stop.code, 0);
    EXPECT_NE(stop.code, 1);
    EXPECT_NE(stop.message.find("DATE.TMP"), std::string::npos) << stop.message;
    EXPECT_TRUE(simulatedClock.datesSet.empty());
}

// The length of a month by the calendar itself, as a check on datemark's own table.
unsigned calendarMonthLength(int year, unsigned month) {
    using namespace std::chrono;
    return static_cast<unsigned>(year_month_day_last{std::chrono::year{year} / month / last}.day());
}

TEST(MarkerDate, MonthLengthsAgreeWithTheCalendarForEveryMarkerYear) {
    for (std::uint16_t year = 2000; year <= 2090; ++year) {
        for (std::uint16_t month = 1; month <= 12; ++month) {
            EXPECT_EQ(monthLength(year, month), calendarMonthLength(year, month))
                << year << "-" << month;
        }
    }
}

TEST(MarkerDate, ManyDrawsCoverEveryYearMonthAndDayAndStayInTheCalendar) {
    seedRandom(20240229);
    std::set<int> years;
    std::set<int> months;
    std::set<std::pair<int, int>> monthDays;
    int leapDays = 0;
    for (int draw = 0; draw < 200000; ++draw) {
        CalendarDate marker = drawMarkerDate();
        ASSERT_GE(marker.year, 2000);
        ASSERT_LE(marker.year, 2090);
        ASSERT_GE(marker.month, 1);
        ASSERT_LE(marker.month, 12);
        ASSERT_GE(marker.day, 1);
        ASSERT_LE(marker.day, calendarMonthLength(marker.year, marker.month))
            << marker.year << "-" << marker.month << "-" << marker.day;
        if (marker.month == 2 && marker.day == 29) {
            ASSERT_EQ(marker.year % 4, 0) << marker.year;
            ++leapDays;
        }
        years.insert(marker.year);
        months.insert(marker.month);
        monthDays.insert({marker.month, marker.day});
    }
    EXPECT_EQ(years.size(), 91u);
    EXPECT_EQ(months.size(), 12u);
    // Every day of every month, the 29th of February and the 31st of long months too.
    EXPECT_EQ(monthDays.size(), 366u);
    EXPECT_GT(leapDays, 0);
}

}  // namespace

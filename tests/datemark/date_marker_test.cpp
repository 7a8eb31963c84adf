// datemark: the bytes of DATE.TMP, the range of the marker dates, and what a refused or
// failed step leaves behind. The clock is the simulated one of the test platform.
#include "datemark/date_marker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "datemark/marker_date.h"
#include "golf/files/saved_date_format.h"
#include "platform/program_stop.h"
#include "platform/random.h"
#include "tests/support/entry_names.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/game_files.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/sync_failure.h"
#include "tests/support/test_platform.h"

namespace {

using Names = std::vector<std::string>;

// Gives each test a scratch directory and a reset platform. The tests name DATE.TMP without a
// path, and the checks on the directory's entries rely on nothing else being in it.
class DateMarker : public ::testing::Test {
protected:
    ScratchDir scratch;

    DateMarker() { resetTestPlatform(); }
};

TEST_F(DateMarker, RunOnFourteenthOfMarch1991At2137SavesC707030E0015) {
    runDateMarker();

    // Four words, low byte first: the year 1991 is 0x07C7, then month 3, day 14 (0x0E) and hour 21
    // (0x15). The minutes are not saved.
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
        // The older file is 12 bytes long and the new one 8, so writing over it without cutting it
        // would leave four bytes of 0xEE at the end.
        writeWholeFile("DATE.TMP", Bytes(12, 0xEE));

        runDateMarker();

        EXPECT_EQ(readWholeFile("DATE.TMP"), savedDateBytes(2024, 12, 31, c.savedHour))
            << "at " << c.time.hour << ":" << c.time.minute;
        EXPECT_EQ(entryNames(), Names{"DATE.TMP"}) << "the older file is gone once the date is set";
    }
}

TEST_F(DateMarker, SetsOneMarkerDateAndLeavesTheTimeOfDay) {
    runDateMarker();

    // The assertion must stop the test when no date was set, because the next line reads the first
    // element.
    ASSERT_EQ(simulatedClock.datesSet.size(), 1u);
    CalendarDate marker = simulatedClock.datesSet[0];
    EXPECT_GE(marker.year, 2000);
    EXPECT_LE(marker.year, 2090);
    EXPECT_EQ(simulatedClock.time.hour, 21);
    EXPECT_EQ(simulatedClock.time.minute, 37);
}

TEST_F(DateMarker, RefusedSetRemovesDateTmpAndStopsWithDateNotSet) {
    // The simulated clock now answers a set with this error, as the system does for a process that
    // may not change the clock.
    simulatedClock.refuseSetWith = EPERM;

    ProgramStopped stop = stopOf([&] { runDateMarker(); });
    EXPECT_EQ(stop.code, dateNotSet);
    EXPECT_NE(stop.message.find("setting the date"), std::string::npos) << stop.message;
    EXPECT_NE(stop.message.find("CAP_SYS_TIME"), std::string::npos) << stop.message;
    // No DATE.TMP existed before this run, so undoing it means removing the file. Left behind, it
    // would hold a saved date although the clock was never changed.
    EXPECT_FALSE(std::filesystem::exists("DATE.TMP"));
    EXPECT_EQ(simulatedClock.date.year, 1991);
    EXPECT_EQ(testConsole.output, "");
}

// Another datemark that writes DATE.TMP while this one's set is refused: its DATE.TMP is
// the one that stays, neither removed nor replaced by the earlier one, which is kept under
// its name of ours, named in the stop; with no earlier one, nothing else is touched.
TEST_F(DateMarker, ARefusedSetNeverRemovesOrReplacesADateTmpWrittenMeanwhile) {
    for (bool withEarlier : {true, false}) {
        SCOPED_TRACE(withEarlier ? "an earlier DATE.TMP" : "no earlier DATE.TMP");
        ScratchDir dir;
        resetTestPlatform();
        const Bytes earlier = savedDateBytes(1990, 1, 2, 3);
        const Bytes newer = savedDateBytes(1992, 5, 6, 7);
        if (withEarlier) {
            writeWholeFile("DATE.TMP", earlier);
        }
        simulatedClock.refuseSetWith = EPERM;
        simulatedClock.whileSetting = [&] {
            writeWholeFile("DATE.TMP.other", newer);
            std::filesystem::rename("DATE.TMP.other", "DATE.TMP");
        };

        ProgramStopped stop = stopOf([&] { runDateMarker(); });

        EXPECT_EQ(stop.code, dateNotSet);
        EXPECT_EQ(readWholeFile("DATE.TMP"), newer);
        Names entries = entryNames();
        ASSERT_EQ(entries.size(), withEarlier ? 2U : 1U) << testing::PrintToString(entries);
        if (withEarlier) {
            EXPECT_TRUE(entries[0].starts_with(".DATE.TMP.aside-")) << entries[0];
            EXPECT_EQ(readWholeFile(entries[0]), earlier);
            EXPECT_NE(stop.message.find("the earlier one is kept as " + entries[0]),
                      std::string::npos)
                << stop.message;
        }
    }
}

TEST_F(DateMarker, DateTmpThatCannotBeCreatedStopsBeforeTheDateIsSet) {
    // A directory of that name can't be replaced by a file. The run has to fail while saving,
    // before it touches the clock, or the real date would be lost with nothing saved.
    std::filesystem::create_directory("DATE.TMP");

    ProgramStopped stop = stopOf([&] { runDateMarker(); });
    EXPECT_NE(stop.code, 0);
    EXPECT_NE(stop.code, 1);
    EXPECT_NE(stop.message.find("DATE.TMP"), std::string::npos) << stop.message;
    EXPECT_TRUE(simulatedClock.datesSet.empty());
}

// A DATE.TMP that an earlier datemark left, which a refused CARDBOOK kept for a later run,
// is never lost: whatever stops datemark (a refused set, a write or a sync that fails), the
// old file is back in its place byte for byte and the clock is as it was.
TEST_F(DateMarker, AnEarlierDateTmpIsBackAsItWasWhateverStopsTheRun) {
    // One way to stop the run. A refusal or syncError of 0 means that this step works, while a
    // sizeLimit of 0 lets no byte be written and makes the write fail with EFBIG.
    struct Case {
        const char* what;
        int refusal;
        rlim_t sizeLimit;
        int syncError;
        int code;
    };
    const Case cases[] = {
        {"the set refused", EPERM, RLIM_INFINITY, 0, dateNotSet},
        {"no byte can be written", 0, 0, 0, EFBIG},
        {"the sync fails", 0, RLIM_INFINITY, EIO, EIO},
    };
    Bytes earlier = savedDateBytes(1991, 3, 5, 10);
    // A ninth byte, which datemark itself doesn't write. An old file rebuilt from its date instead
    // of kept whole would come back without it.
    earlier.push_back(0x77);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets a directory of its own, so a file left by one can't change the entries
        // that the next one compares.
        ScratchDir dir;
        resetTestPlatform();
        simulatedClock.refuseSetWith = c.refusal;
        writeWholeFile("DATE.TMP", earlier);

        ProgramStopped stop;
        {
            // The inner block limits the failures to the run itself. They have to be over before
            // the next case writes its own earlier file.
            FileSizeLimit limit(c.sizeLimit);
            // Created only for the case that needs it, as the other two must sync normally, and
            // kept outside the if so that it lasts until the run has ended.
            std::optional<SyncFailure> failingSync;
            if (c.syncError != 0) {
                failingSync.emplace(c.syncError);
            }
            stop = stopOf([] { runDateMarker(); });
        }

        EXPECT_EQ(stop.code, c.code) << stop.message;
        // Only the refused set comes after the new file is in place, so only its message has to
        // say that the earlier one was put back.
        if (c.refusal != 0) {
            EXPECT_NE(stop.message.find("the earlier DATE.TMP is back as it was"),
                      std::string::npos)
                << stop.message;
        }
        EXPECT_EQ(readWholeFile("DATE.TMP"), earlier);
        // Nothing but DATE.TMP may remain: neither a half-written new file nor a second copy of
        // the old one.
        EXPECT_EQ(entryNames(), Names{"DATE.TMP"});
        EXPECT_TRUE(simulatedClock.datesSet.empty());
    }
}

// The length of a month by the calendar itself, as a check on datemark's own table.
unsigned calendarMonthLength(int year, unsigned month) {
    using namespace std::chrono;
    // The calendar type finds the last day of the month by itself, leap years included: February
    // gives 29 for 2000 and 28 for 2001.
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
    // The fixed seed makes the draws the same in every run, so the coverage counts below can't
    // pass one time and fail the next.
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
        // The upper limit comes from the calendar, not from datemark's table, so a wrong length in
        // that table can't hide itself.
        ASSERT_LE(marker.day, calendarMonthLength(marker.year, marker.month))
            << marker.year << "-" << marker.month << "-" << marker.day;
        if (marker.month == 2 && marker.day == 29) {
            // Divisible by 4 is enough of a test here: the only century year from 2000 to 2090 is
            // 2000, and that is a leap year.
            ASSERT_EQ(marker.year % 4, 0) << marker.year;
            ++leapDays;
        }
        years.insert(marker.year);
        months.insert(marker.month);
        monthDays.insert({marker.month, marker.day});
    }
    // 2000 to 2090 with both ends counted makes 91 years; a draw that left out the last year would
    // give 90.
    EXPECT_EQ(years.size(), 91u);
    EXPECT_EQ(months.size(), 12u);
    // Every day of every month, the 29th of February and the 31st of long months too.
    EXPECT_EQ(monthDays.size(), 366u);
    EXPECT_GT(leapDays, 0);
}

}  // namespace

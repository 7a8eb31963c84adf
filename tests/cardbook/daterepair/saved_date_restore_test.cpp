// Restoring the real date from DATE.TMP: the one-day advance across midnight, the file
// deleted before the date is set and written back when the set is refused, and the
// DATE.TMP files that are not restored.
#include "cardbook/daterepair/saved_date_restore.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/program_stop.h"
#include "tests/support/command_run.h"
#include "tests/support/entry_names.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/game_files.h"
#include "tests/support/rename_hook.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_platform.h"

std::ostream& operator<<(std::ostream& out, const CalendarDate& date) {
    return out << date.year << "-" << date.month << "-" << date.day;
}

namespace {

using Names = std::vector<std::string>;

bool sameDate(const CalendarDate& a, const CalendarDate& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

const CalendarDate markerDate{2047, 6, 17};

class SavedDateRestore : public ::testing::Test {
protected:
    ScratchDir scratch;

    SavedDateRestore() {
        resetTestPlatform();
        simulatedClock.date = markerDate;
    }

    // Expects a restore that changed nothing: no date set, DATE.TMP as it was.
    void expectNothingRestored(const Bytes& dateFile) {
        EXPECT_TRUE(simulatedClock.datesSet.empty());
        EXPECT_TRUE(sameDate(simulatedClock.date, markerDate)) << simulatedClock.date;
        EXPECT_EQ(readWholeFile("DATE.TMP"), dateFile);
    }
};

struct MidnightCase {
    SavedDate saved;
    std::uint16_t hourNow;
    CalendarDate expected;
};

const MidnightCase midnightCases[] = {
    {{1991, 3, 14, 21}, 23, {1991, 3, 14}},  // later the same evening
    {{1991, 3, 14, 21}, 21, {1991, 3, 14}},  // equal hours: the same day
    {{1991, 4, 30, 20}, 8, {1991, 5, 1}},    // end of a 30-day month
    {{1991, 12, 31, 23}, 0, {1992, 1, 1}},   // end of the year
    {{1992, 2, 28, 22}, 1, {1992, 2, 29}},   // leap February
    {{1991, 2, 28, 22}, 1, {1991, 3, 1}},    // ordinary February
    {{1992, 2, 29, 23}, 0, {1992, 3, 1}},    // leap day itself
    {{1991, 1, 31, 23}, 0, {1991, 2, 1}},    // end of a 31-day month
    {{1991, 6, 10, 23}, 22, {1991, 6, 11}},  // a game of almost a day
};

TEST_F(SavedDateRestore, MovesOnByOneDayOnlyWhenMidnightHasPassed) {
    for (const MidnightCase& c : midnightCases) {
        resetTestPlatform();
        simulatedClock.date = markerDate;
        simulatedClock.time = {c.hourNow, 10, 0, 0};
        writeWholeFile("DATE.TMP",
                       savedDateBytes(c.saved.year, c.saved.month, c.saved.day, c.saved.hour));

        EXPECT_TRUE(restoreSavedDate());

        ASSERT_EQ(simulatedClock.datesSet.size(), 1u);
        EXPECT_TRUE(sameDate(simulatedClock.datesSet[0], c.expected))
            << "saved " << c.saved.year << "-" << c.saved.month << "-" << c.saved.day << " at "
            << c.saved.hour << ", restored at " << c.hourNow << ": got "
            << simulatedClock.datesSet[0];
        EXPECT_FALSE(std::filesystem::exists("DATE.TMP"));
        EXPECT_EQ(testConsole.output, "");
    }
}

TEST_F(SavedDateRestore, TenByteFileUsesTheFirstEightAndIsDeleted) {
    Bytes dateFile = savedDateBytes(1991, 3, 5, 10);
    dateFile.push_back(0x12);
    dateFile.push_back(0x34);
    writeWholeFile("DATE.TMP", dateFile);
    simulatedClock.time = {11, 0, 0, 0};

    EXPECT_TRUE(restoreSavedDate());

    ASSERT_EQ(simulatedClock.datesSet.size(), 1u);
    EXPECT_TRUE(sameDate(simulatedClock.datesSet[0], {1991, 3, 5}));
    EXPECT_FALSE(std::filesystem::exists("DATE.TMP"));
}

TEST_F(SavedDateRestore, MissingFileSaysSoAndLeavesTheMarkerDate) {
    EXPECT_FALSE(restoreSavedDate());

    EXPECT_EQ(testConsole.output, "\nCouldn't find the old date!\n");
    EXPECT_TRUE(simulatedClock.datesSet.empty());
}

TEST_F(SavedDateRestore, ShortFileStopsAndIsKept) {
    for (std::size_t length = 0; length < 8; ++length) {
        resetTestPlatform();
        Bytes dateFile = savedDateBytes(1991, 3, 5, 10);
        dateFile.resize(length);
        writeWholeFile("DATE.TMP", dateFile);

        ProgramStopped stop = stopOf([&] { restoreSavedDate(); });
        EXPECT_EQ(stop.code, unexpectedEndOfFile);
        EXPECT_NE(stop.message.find("DATE.TMP"), std::string::npos) << stop.message;
        EXPECT_TRUE(simulatedClock.datesSet.empty());
        EXPECT_EQ(readWholeFile("DATE.TMP"), dateFile);
    }
}

TEST_F(SavedDateRestore, ValuesOutsideTheCalendarAreNotRestored) {
    const SavedDate invalid[] = {
        {1991, 0, 10, 12}, {1991, 13, 10, 12}, {1991, 65535, 1, 12}, {1991, 3, 0, 12},
        {1991, 4, 31, 12}, {1991, 2, 29, 12},  {1992, 2, 30, 12},    {1991, 1, 32, 12},
        {1991, 3, 14, 24}, {1991, 12, 31, 99},
    };
    for (const SavedDate& saved : invalid) {
        resetTestPlatform();
        simulatedClock.date = markerDate;
        simulatedClock.time = {0, 30, 0, 0};  // would advance the date if it were taken
        Bytes dateFile = savedDateBytes(saved.year, saved.month, saved.day, saved.hour);
        writeWholeFile("DATE.TMP", dateFile);

        EXPECT_FALSE(restoreSavedDate())
            << saved.year << "-" << saved.month << "-" << saved.day << " " << saved.hour;

        EXPECT_EQ(testConsole.output, "\nThe saved date in DATE.TMP is not a valid date!\n");
        expectNothingRestored(dateFile);
    }
}

// The file is deleted before the set; a refused set writes it back, whole and under its
// own name, so that a later run with the right to set the clock can restore the date.
TEST_F(SavedDateRestore, RefusedSetWritesDateTmpBackByteForByteAndStops) {
    struct Case {
        const char* name;
        Bytes contents;
    };
    Bytes tenBytes = savedDateBytes(1991, 3, 5, 10);
    tenBytes.push_back(0x12);
    tenBytes.push_back(0x34);
    const Case cases[] = {
        {"DATE.TMP", savedDateBytes(1991, 3, 5, 10)},
        {"DATE.TMP", tenBytes},
        {"date.tmp", savedDateBytes(1991, 3, 5, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " of " + std::to_string(c.contents.size()) + " bytes");
        ScratchDir dir;
        resetTestPlatform();
        simulatedClock.date = markerDate;
        simulatedClock.refuseSetWith = EPERM;
        writeWholeFile(c.name, c.contents);

        ProgramStopped stop = stopOf([] { restoreSavedDate(); });

        EXPECT_EQ(stop.code, dateNotSet);
        EXPECT_NE(stop.message.find("CAP_SYS_TIME"), std::string::npos) << stop.message;
        EXPECT_NE(stop.message.find("DATE.TMP is kept"), std::string::npos) << stop.message;
        EXPECT_TRUE(simulatedClock.datesSet.empty());
        EXPECT_EQ(readWholeFile(c.name), c.contents);
        EXPECT_EQ(entryNames(), Names{c.name});
    }
}

// DATE.TMP is never without a name while the clock is set: it is moved aside and moved
// back, so a refused set leaves it byte for byte where it was even where no byte could be
// written (a file-size limit of 0), and the stop names the saved date in words, for a
// user who sets the clock by hand.
TEST_F(SavedDateRestore, RefusedSetWhereNothingCanBeWrittenLeavesDateTmpAsItWas) {
    simulatedClock.refuseSetWith = EPERM;
    Bytes dateFile = savedDateBytes(1991, 3, 5, 10);
    writeWholeFile("DATE.TMP", dateFile);

    ProgramStopped stop;
    {
        FileSizeLimit nothingFits(0);
        stop = stopOf([] { restoreSavedDate(); });
    }

    EXPECT_EQ(stop.code, dateNotSet);
    EXPECT_NE(stop.message.find("DATE.TMP is kept, with the real date 5 March 1991"),
              std::string::npos)
        << stop.message;
    EXPECT_EQ(readWholeFile("DATE.TMP"), dateFile);
    EXPECT_EQ(entryNames(), Names{"DATE.TMP"});
}

// With DATE.TMP and date.tmp side by side, DATE.TMP is the one read, and it is the one put
// back; date.tmp is not touched.
TEST_F(SavedDateRestore, TheEntryReadIsTheOnePutBackBesideACaseTwin) {
    simulatedClock.refuseSetWith = EPERM;
    Bytes dateFile = savedDateBytes(1991, 3, 5, 10);
    Bytes twin = savedDateBytes(1990, 1, 2, 3);
    writeWholeFile("DATE.TMP", dateFile);
    writeWholeFile("date.tmp", twin);

    ProgramStopped stop = stopOf([] { restoreSavedDate(); });

    EXPECT_EQ(stop.code, dateNotSet);
    EXPECT_EQ(readWholeFile("DATE.TMP"), dateFile);
    EXPECT_EQ(readWholeFile("date.tmp"), twin);
    EXPECT_EQ(entryNames(), (Names{"DATE.TMP", "date.tmp"}));
}

// A run killed while DATE.TMP was set aside leaves it under a name of ours; the next run
// puts it back before anything else and restores the date from it. One of a run still
// going is left alone, and so is one whose DATE.TMP has been made again meanwhile.
TEST_F(SavedDateRestore, ADateTmpSetAsideByARunThatEndedIsPutBackAndRestored) {
    std::string endedRun = std::to_string(endedProcess());
    std::string leftByKill = ".date.tmp.aside-" + endedRun + "-00000000000000ff";
    std::string ofLiveRun = ".DATE.TMP.aside-" + std::to_string(getppid()) + "-00000000000000ff";
    writeWholeFile(leftByKill, savedDateBytes(1991, 3, 5, 10));
    writeWholeFile(ofLiveRun, savedDateBytes(1980, 1, 1, 0));
    simulatedClock.time = {11, 0, 0, 0};

    EXPECT_TRUE(restoreSavedDate());

    ASSERT_EQ(simulatedClock.datesSet.size(), 1u);
    EXPECT_TRUE(sameDate(simulatedClock.datesSet[0], {1991, 3, 5})) << simulatedClock.datesSet[0];
    EXPECT_EQ(entryNames(), Names{ofLiveRun});

    resetTestPlatform();
    writeWholeFile(leftByKill, savedDateBytes(1991, 3, 5, 10));
    writeWholeFile("DATE.TMP", savedDateBytes(1992, 4, 6, 10));
    simulatedClock.time = {11, 0, 0, 0};
    EXPECT_TRUE(restoreSavedDate());
    ASSERT_EQ(simulatedClock.datesSet.size(), 1u);
    EXPECT_TRUE(sameDate(simulatedClock.datesSet[0], {1992, 4, 6})) << simulatedClock.datesSet[0];
    EXPECT_EQ(readWholeFile(leftByKill), savedDateBytes(1991, 3, 5, 10));
}

// Another datemark that writes DATE.TMP while the set is refused: the DATE.TMP read is not
// moved over it, but kept under its name of ours, which the stop names with its date.
TEST_F(SavedDateRestore, ARefusedSetNeverMovesTheSavedDateOverADateTmpWrittenMeanwhile) {
    const Bytes read = savedDateBytes(1991, 3, 5, 10);
    const Bytes newer = savedDateBytes(1992, 5, 6, 7);
    writeWholeFile("DATE.TMP", read);
    simulatedClock.refuseSetWith = EPERM;
    simulatedClock.whileSetting = [&] { writeWholeFile("DATE.TMP", newer); };

    ProgramStopped stop = stopOf([] { restoreSavedDate(); });

    EXPECT_EQ(stop.code, dateNotSet);
    EXPECT_EQ(readWholeFile("DATE.TMP"), newer);
    Names entries = entryNames();
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_TRUE(entries[0].starts_with(".DATE.TMP.aside-")) << entries[0];
    EXPECT_EQ(readWholeFile(entries[0]), read);
    EXPECT_NE(stop.message.find("real date 5 March 1991 is kept in " + entries[0]),
              std::string::npos)
        << stop.message;
}

// DATE.TMP replaced by another file (another datemark) or rewritten in place between its
// read and its set-aside: what was read is not what is set aside, so it is read again and
// the clock is set from the date that DATE.TMP holds now, never from the stale one.
TEST_F(SavedDateRestore, ADateTmpChangedBetweenItsReadAndItsSetAsideIsReadAgain) {
    for (bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "rewritten in place" : "replaced by another file");
        ScratchDir dir;
        resetTestPlatform();
        simulatedClock.date = markerDate;
        simulatedClock.time = {11, 0, 0, 0};
        writeWholeFile("DATE.TMP", savedDateBytes(1991, 3, 5, 10));
        const Bytes newer = savedDateBytes(1992, 5, 6, 10);
        bool restored = false;
        {
            RenameHook hook(1, [&] {
                if (inPlace) {
                    writeWholeFile("DATE.TMP", newer);  // the same file, other bytes
                } else {
                    writeWholeFile("DATE.TMP.other", newer);
                    std::filesystem::rename("DATE.TMP.other", "DATE.TMP");
                }
            });
            restored = restoreSavedDate();
        }
        EXPECT_TRUE(restored);
        ASSERT_EQ(simulatedClock.datesSet.size(), 1u);
        EXPECT_TRUE(sameDate(simulatedClock.datesSet[0], {1992, 5, 6}))
            << simulatedClock.datesSet[0];
        EXPECT_EQ(entryNames(), Names{});
    }
}

// The DATE.TMP set aside carries the marker date the repair looks for in its name, so that
// a run that ends before the job is done leaves it for the next, which takes it back with
// DATE.TMP, whatever the clock shows by then.
TEST_F(SavedDateRestore, TheFileSetAsideCarriesTheMarkerDateForTheNextRun) {
    writeWholeFile("DATE.TMP", savedDateBytes(1991, 3, 5, 10));
    DateRestore restore;
    ASSERT_TRUE(beginSavedDateRestore(restore, markerDate));
    EXPECT_TRUE(restore.aside.asideName.ends_with("-marker-20470617")) << restore.aside.asideName;
    // The run ends here; its aside is renamed as one of an ended run's.
    const std::string left =
        ".DATE.TMP.aside-" + std::to_string(endedProcess()) + "-00000000000000ff-marker-20470617";
    std::filesystem::rename(restore.aside.asideName, left);
    simulatedClock.date = {1991, 3, 5};

    std::optional<CalendarDate> marker = putBackSavedDateOfEndedRun();

    ASSERT_TRUE(marker);
    EXPECT_TRUE(sameDate(*marker, markerDate)) << *marker;
    EXPECT_EQ(readWholeFile("DATE.TMP"), savedDateBytes(1991, 3, 5, 10));
    EXPECT_EQ(entryNames(), Names{"DATE.TMP"});
}

}  // namespace

// The high-score date correction: which entries count as marker-dated, what is written
// over them, and the files that are left as they are when the date is not restored.
#include "cardbook/daterepair/high_score_dates.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cardbook/daterepair/saved_date_restore.h"
#include "cardbook/driver/cardbook_state.h"
#include "platform/program_stop.h"
#include "tests/support/capabilities.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/game_files.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/sync_failure.h"
#include "tests/support/test_platform.h"

namespace {

// The bytes of the table at offset.
Bytes tableBytes(const Bytes& file, std::size_t offset) {
    return Bytes(file.begin() + static_cast<long>(offset),
                 file.begin() + static_cast<long>(offset + dateTableSize));
}

const std::string alteredMessage = "\nHigh score file altered to reflect the actual date.\n";
const ScoreDateText marker2047{"06", "17", "47"};
const ScoreDateText other{"01", "01", "90"};

// The file with the date characters of one entry replaced; table is 0 or 1, entry 0 to 6.
Bytes withEntryDate(Bytes bytes, int table, int entry, const ScoreDateText& date) {
    // A caller's copy stays unchanged for later comparison, since bytes comes in by value. The
    // std::size_t entry selects the overload that takes a table offset instead of this function
    // again.
    return withEntryDate(std::move(bytes), table == 0 ? highScoreFirstTable : highScoreSecondTable,
                         static_cast<std::size_t>(entry), date);
}

// A game played under the marker date 17 June 2047 on the real date 5 March 1991:
// datemark ran at 9 o'clock, CARDBOOK runs at 10.
class HighScoreDates : public ::testing::Test {
protected:
    ScratchDir scratch;
    // What expectNothingChanged expects in DATE.TMP, so a test that writes other bytes there and
    // then calls it must store them here first.
    Bytes dateFile = savedDateBytes(1991, 3, 5, 9);

    HighScoreDates() {
        resetTestPlatform();
        resetCardbookState();
        cardbook.courseName = "hill";
        simulatedClock.date = {2047, 6, 17};
        // Hour 10 is not below the saved hour 9, so no midnight counts as passed and the restored
        // date stays 5 March 1991; an hour below 9 would give 6 March.
        simulatedClock.time = {10, 0, 0, 0};
        writeWholeFile("DATE.TMP", dateFile);
    }

    // The position in a list is the entry index, so {other, other, marker2047} puts the marker
    // date in entry 2. Tests build the expected file from the returned bytes.
    Bytes writeHighScores(const std::vector<ScoreDateText>& first,
                          const std::vector<ScoreDateText>& second) {
        Bytes bytes = highScoreFileBytes(first, second);
        writeWholeFile("hill.HI", bytes);
        return bytes;
    }

    // Expects the repair to have stopped or returned without a change of any file.
    void expectNothingChanged(const Bytes& highScores) {
        EXPECT_EQ(readWholeFile("hill.HI"), highScores);
        EXPECT_EQ(readWholeFile("DATE.TMP"), dateFile);
        EXPECT_TRUE(simulatedClock.datesSet.empty());
    }
};

// The marker date exists only in the clock, which the restore overwrites: entries must be compared
// with the date shown before the restore, yet receive the one shown after it.
TEST_F(HighScoreDates, MarkerDatedEntryGetsTheRealDateAndKeepsItsOtherBytes) {
    Bytes before = writeHighScores({other, other, marker2047}, {});

    repairHighScoreDates(cardbook.courseName);

    EXPECT_EQ(readWholeFile("hill.HI"), withEntryDate(before, 0, 2, {"03", "05", "91"}));
    EXPECT_EQ(testConsole.output, alteredMessage);
    EXPECT_FALSE(std::filesystem::exists("DATE.TMP"));
    EXPECT_EQ(simulatedClock.date.year, 1991);
}

struct MatchCase {
    const char* what;
    ScoreDateText entry;
    CalendarDate marker;
    bool rewritten;
};

// The rows fix how the text is read. Year 90 means 2090 and 91 means 1991, so the century changes
// between them. A leading blank is accepted, a trailing one spoils the match. Day 99 of month 1 is
// packed as month * 32 + day: 32 + 99 = 131 = 4 * 32 + 3, which is 3 April.
const MatchCase matchCases[] = {
    {"same date", {"06", "17", "47"}, {2047, 6, 17}, true},
    {"a year earlier", {"06", "17", "47"}, {2046, 6, 17}, false},
    {"another day", {"06", "18", "47"}, {2047, 6, 17}, false},
    {"another month", {"07", "17", "47"}, {2047, 6, 17}, false},
    {"year 91 is 1991, not 2091", {"06", "17", "91"}, {2091, 6, 17}, false},
    {"year 91 read as 1991", {"06", "17", "91"}, {1991, 6, 17}, true},
    {"leap day of 2000", {"02", "29", "00"}, {2000, 2, 29}, true},
    {"last marker year", {"12", "31", "90"}, {2090, 12, 31}, true},
    {"month with a leading blank", {" 6", "17", "47"}, {2047, 6, 17}, true},
    {"day with a leading blank", {"06", " 7", "47"}, {2047, 6, 7}, true},
    {"year with a leading blank", {"06", "17", " 7"}, {2007, 6, 17}, true},
    {"month with a trailing blank", {"6 ", "17", "47"}, {2047, 6, 17}, false},
    {"day 99 of January carries into April as DOS stamps do",
     {"01", "99", "47"},
     {2047, 4, 3},
     true},
};

TEST_F(HighScoreDates, EntryIsRewrittenExactlyWhenItsDateEqualsTheMarkerDate) {
    for (const MatchCase& c : matchCases) {
        // Each repair uses up DATE.TMP and moves the clock to the real date, so both are set up
        // again for every row, after the reset.
        resetTestPlatform();
        simulatedClock.date = c.marker;
        simulatedClock.time = {10, 0, 0, 0};
        writeWholeFile("DATE.TMP", dateFile);
        // The tried entry sits behind entries that do not match, so the scan has to get past those
        // in both tables.
        Bytes before = writeHighScores({other, other, other, c.entry},
                                       {other, other, other, other, other, c.entry});

        repairHighScoreDates(cardbook.courseName);

        Bytes expected = before;
        if (c.rewritten) {
            expected = withEntryDate(expected, 0, 3, {"03", "05", "91"});
            expected = withEntryDate(expected, 1, 5, {"03", "05", "91"});
        }
        EXPECT_EQ(readWholeFile("hill.HI"), expected) << c.what;
        EXPECT_EQ(testConsole.output, c.rewritten ? alteredMessage : "") << c.what;
    }
}

// Five entries change, among them the first and the last of the seven in a table, but the message
// is printed once for the whole run.
TEST_F(HighScoreDates, EveryMarkerDatedEntryOfBothTablesIsRewrittenWithOneMessage) {
    Bytes before = writeHighScores({marker2047, marker2047, other, other, other, other, marker2047},
                                   {marker2047, other, other, marker2047});

    repairHighScoreDates(cardbook.courseName);

    Bytes expected = before;
    for (int entry : {0, 1, 6}) {
        expected = withEntryDate(expected, 0, entry, {"03", "05", "91"});
    }
    for (int entry : {0, 3}) {
        expected = withEntryDate(expected, 1, entry, {"03", "05", "91"});
    }
    EXPECT_EQ(readWholeFile("hill.HI"), expected);
    EXPECT_EQ(testConsole.output, alteredMessage);
}

TEST_F(HighScoreDates, NoMarkerDatedEntryChangesNoByteAndPrintsNothing) {
    // The first three dates each miss the marker in one part only: day 16, year 46, month 05. The
    // fourth is the real date, which does not count as marker-dated either.
    Bytes before = writeHighScores({{"06", "16", "47"}, {"06", "17", "46"}},
                                   {{"05", "17", "47"}, {"03", "05", "91"}});

    repairHighScoreDates(cardbook.courseName);

    EXPECT_EQ(readWholeFile("hill.HI"), before);
    EXPECT_EQ(testConsole.output, "");
    // The date is restored all the same.
    EXPECT_FALSE(std::filesystem::exists("DATE.TMP"));
    ASSERT_EQ(simulatedClock.datesSet.size(), 1u);
}

TEST_F(HighScoreDates, MonthThatIsNotANumberEndsTheScanOfItsTable) {
    // Entry 1 ends the scan, so entry 2 keeps its marker date although it would match, while entry
    // 0 is rewritten. The second table is scanned afresh, so its entry 0 changes too.
    Bytes before = writeHighScores({marker2047, {"AB", "17", "47"}, marker2047}, {marker2047});

    repairHighScoreDates(cardbook.courseName);

    Bytes expected = withEntryDate(before, 0, 0, {"03", "05", "91"});
    expected = withEntryDate(expected, 1, 0, {"03", "05", "91"});
    EXPECT_EQ(readWholeFile("hill.HI"), expected);
}

TEST_F(HighScoreDates, DayThatIsNotANumberNeverMatchesButTheScanGoesOn) {
    // Unlike a bad month, a bad day only rules out its own entry: entry 0 stays as it is and entry
    // 1 is still reached.
    Bytes before = writeHighScores({{"06", "XX", "47"}, marker2047}, {});

    repairHighScoreDates(cardbook.courseName);

    EXPECT_EQ(readWholeFile("hill.HI"), withEntryDate(before, 0, 1, {"03", "05", "91"}));
}

TEST_F(HighScoreDates, YearThatIsNotANumberCountsAs2000AndEndsTheScanAfterItsEntry) {
    // The clock is moved to 2000 so that XX, taken as year 00, matches. Entry 0 is therefore
    // rewritten, but the marker-dated entry 1 behind it is not.
    simulatedClock.date = {2000, 6, 17};
    const ScoreDateText marker2000{"06", "17", "00"};
    Bytes before = writeHighScores({{"06", "17", "XX"}, marker2000}, {marker2000});

    repairHighScoreDates(cardbook.courseName);

    Bytes expected = withEntryDate(before, 0, 0, {"03", "05", "91"});
    expected = withEntryDate(expected, 1, 0, {"03", "05", "91"});
    EXPECT_EQ(readWholeFile("hill.HI"), expected);
}

TEST_F(HighScoreDates, RealDateIsWrittenAsTwoDigitsEach) {
    struct Case {
        SavedDate saved;
        std::uint16_t hourNow;
        ScoreDateText written;
    };
    // The year keeps its last two digits, so 2005 gives 05. In the last row hour 0 is below the
    // saved hour 23, so 31 December 1991 moves on to 1 January 1992, written 01/01/92.
    const Case cases[] = {
        {{2005, 12, 9, 9}, 10, {"12", "09", "05"}},
        {{1985, 7, 4, 9}, 10, {"07", "04", "85"}},
        {{1999, 1, 1, 9}, 10, {"01", "01", "99"}},
        {{2000, 10, 31, 9}, 10, {"10", "31", "00"}},
        {{2025, 11, 20, 9}, 10, {"11", "20", "25"}},
        {{1991, 12, 31, 23}, 0, {"01", "01", "92"}},  // midnight passed during play
    };
    for (const Case& c : cases) {
        resetTestPlatform();
        simulatedClock.date = {2047, 6, 17};
        simulatedClock.time = {c.hourNow, 30, 0, 0};
        writeWholeFile("DATE.TMP",
                       savedDateBytes(c.saved.year, c.saved.month, c.saved.day, c.saved.hour));
        Bytes before = writeHighScores({marker2047}, {});

        repairHighScoreDates(cardbook.courseName);

        EXPECT_EQ(readWholeFile("hill.HI"), withEntryDate(before, 0, 0, c.written))
            << c.saved.year << "-" << c.saved.month << "-" << c.saved.day;
    }
}

TEST_F(HighScoreDates, SecondRunWithoutDateTmpLeavesEvenTodaysEntriesAlone) {
    // This is the state a finished repair leaves: no DATE.TMP and the clock on the real date.
    // Entries of that day now equal the clock date, and only the missing file keeps them from
    // being taken for marker-dated ones.
    std::filesystem::remove("DATE.TMP");
    simulatedClock.date = {1991, 3, 5};
    Bytes before = writeHighScores({{"03", "05", "91"}}, {{"03", "05", "91"}});

    repairHighScoreDates(cardbook.courseName);

    EXPECT_EQ(readWholeFile("hill.HI"), before);
    EXPECT_EQ(testConsole.output, "\nCouldn't find the old date!\n");
    EXPECT_TRUE(simulatedClock.datesSet.empty());
}

TEST_F(HighScoreDates, MissingHighScoreFileSkipsTheRestoreAndKeepsDateTmp) {
    // No hill.HI exists here. It is looked for before the restore, so DATE.TMP survives for a
    // later run. The message shows the name in capitals although the course name is lower case.
    repairHighScoreDates(cardbook.courseName);

    EXPECT_EQ(testConsole.output, "\nCouldn't find HILL.HI!\n");
    EXPECT_EQ(readWholeFile("DATE.TMP"), dateFile);
    EXPECT_TRUE(simulatedClock.datesSet.empty());
}

TEST_F(HighScoreDates, DateTmpThatIsNotRestoredLeavesTheHighScoresUnchanged) {
    Bytes before = writeHighScores({marker2047}, {marker2047});
    // 30 February is outside the calendar; the repair then returns normally instead of stopping,
    // so the call needs no stopOf.
    dateFile = savedDateBytes(1991, 2, 30, 9);
    writeWholeFile("DATE.TMP", dateFile);

    repairHighScoreDates(cardbook.courseName);

    EXPECT_EQ(testConsole.output, "\nThe saved date in DATE.TMP is not a valid date!\n");
    expectNothingChanged(before);
}

TEST_F(HighScoreDates, ShortDateTmpStopsBeforeAnyEntryIsRewritten) {
    Bytes before = writeHighScores({marker2047}, {marker2047});
    // The restore needs eight bytes. A shorter file stops the run, where an invalid date only
    // makes it return.
    dateFile.resize(6);
    writeWholeFile("DATE.TMP", dateFile);

    ProgramStopped stop = stopOf([&] { repairHighScoreDates(cardbook.courseName); });
    EXPECT_EQ(stop.code, unexpectedEndOfFile);
    expectNothingChanged(before);
}

TEST_F(HighScoreDates, RefusedDateSetStopsBeforeAnyEntryIsRewritten) {
    Bytes before = writeHighScores({marker2047}, {marker2047});
    // The stop carries dateNotSet rather than EPERM itself. DATE.TMP is deleted before the set, so
    // finding its bytes unchanged also shows that it was put back.
    simulatedClock.refuseSetWith = EPERM;

    ProgramStopped stop = stopOf([&] { repairHighScoreDates(cardbook.courseName); });
    EXPECT_EQ(stop.code, dateNotSet);
    expectNothingChanged(before);
}

// DATE.TMP is deleted before the date is set: a directory that refuses the delete stops
// the run with the clock still on the marker date and every file as it was.
TEST_F(HighScoreDates, DateTmpThatCannotBeDeletedStopsBeforeTheClockIsSet) {
    Bytes before = writeHighScores({marker2047}, {marker2047});
    // A process that may override file permissions could still delete in the directory, so that
    // right is given up first.
    dropFilePermissionOverrides();
    std::filesystem::permissions(".", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);

    ProgramStopped stop = stopOf([] { repairHighScoreDates(cardbook.courseName); });
    // Write permission returns before the expectations, so the scratch directory can be emptied
    // whatever they show.
    std::filesystem::permissions(".", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);

    EXPECT_EQ(stop.code, EACCES);
    EXPECT_NE(stop.message.find("deleting DATE.TMP"), std::string::npos) << stop.message;
    expectNothingChanged(before);
}

TEST_F(HighScoreDates, FileTooShortForBothTablesStopsBeforeTheRestore) {
    // Lengths 0 and 100 cut the first table, 200 holds it whole but not the second, and 321 still
    // lacks the end of the second.
    for (std::size_t length : {0, 100, 200, 321}) {
        Bytes before = highScoreFileBytes({marker2047}, {marker2047});
        before.resize(length);
        writeWholeFile("hill.HI", before);

        ProgramStopped stop = stopOf([&] { repairHighScoreDates(cardbook.courseName); });
        EXPECT_EQ(stop.code, unexpectedEndOfFile);
        EXPECT_NE(stop.message.find("hill.HI"), std::string::npos) << stop.message;
        expectNothingChanged(before);
    }
}

// A write of a table that fails, refused outright or cut short by the file size limit,
// stops the repair; each table is then either all old or all new, never a mix of the
// entries' old and new date characters. The limit falls before, inside and right after
// the first table, and before and inside the second.
TEST_F(HighScoreDates, FailedWriteLeavesEachTableAllOldOrAllNew) {
    struct Case {
        rlim_t limit;
        bool firstTableNew;
    };
    // A limit of 161 lets the first table through whole, and none of these limits lets the second
    // through. At 95 or 150 part of the first table lies below the limit, yet it must read back
    // all old.
    const Case cases[] = {{50, false}, {91, false}, {95, false}, {150, false},
                          {161, true}, {252, true}, {256, true}, {321, true}};
    // The marker dates are in the first and last entries, so a table written only in part would
    // show a new entry 0 beside an old entry 6.
    const std::vector<ScoreDateText> played = {marker2047, other, other,     other,
                                               other,      other, marker2047};
    for (const Case& c : cases) {
        SCOPED_TRACE("file size limit " + std::to_string(c.limit));
        resetTestPlatform();
        simulatedClock.date = {2047, 6, 17};
        simulatedClock.time = {10, 0, 0, 0};
        writeWholeFile("DATE.TMP", dateFile);
        Bytes before = writeHighScores(played, played);
        Bytes repaired = withEntryDate(withEntryDate(before, 0, 0, {"03", "05", "91"}), 0, 6,
                                       {"03", "05", "91"});
        repaired = withEntryDate(withEntryDate(repaired, 1, 0, {"03", "05", "91"}), 1, 6,
                                 {"03", "05", "91"});

        ProgramStopped stop;
        {
            // The limit ends with this block. The files are set up before it, because writing
            // hill.HI would fail under it as well.
            FileSizeLimit limit(c.limit);
            stop = stopOf([] { repairHighScoreDates(cardbook.courseName); });
        }

        EXPECT_EQ(stop.code, EFBIG);
        EXPECT_NE(stop.message.find("writing hill.HI"), std::string::npos) << stop.message;
        Bytes after = readWholeFile("hill.HI");
        EXPECT_EQ(tableBytes(after, highScoreFirstTable),
                  tableBytes(c.firstTableNew ? repaired : before, highScoreFirstTable));
        // The second table stays old in every case, so a stop between the tables leaves one
        // repaired and one not, with no message printed.
        EXPECT_EQ(tableBytes(after, highScoreSecondTable),
                  tableBytes(before, highScoreSecondTable));
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(testConsole.output, "");
    }
}

// The rewritten file is synced before the message says so; a sync that the device refuses
// is a stop with its error, and the message is not printed.
TEST_F(HighScoreDates, FileIsSyncedBeforeTheMessageAndARefusedSyncStops) {
    writeHighScores({marker2047}, {marker2047});

    ProgramStopped stop;
    {
        // The entries have been written by the time this failure strikes, so it is the refused
        // sync, not a failed write, that keeps the message back.
        SyncFailure failure(EIO);
        stop = stopOf([] { repairHighScoreDates(cardbook.courseName); });
    }

    EXPECT_EQ(stop.code, EIO);
    EXPECT_NE(stop.message.find("syncing hill.HI"), std::string::npos) << stop.message;
    EXPECT_EQ(testConsole.output, "");
}

}  // namespace

// tarnwick backups end to end: the backups beside the archive, the most recently changed
// first, with their time, bytes and rounds, and the rounds added to and removed from the
// archive since each; other files that only look like backups are not listed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>

#include "tests/support/tarnwick_runs.h"

namespace {

using Lines = std::vector<std::string>;

// Gives the file the local time of that day, at 14:03.
void setChangeTime(const std::string& name, int year, int month, int day) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = 14;
    local.tm_min = 3;
    local.tm_isdst = -1;
    const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, name.c_str(), times, 0), 0);
}

TEST(BackupsCommand, ListsTheBackupsNewestFirstAgainstTheArchive) {
    ScratchDir dir;
    std::filesystem::create_directories("golf");
    const std::vector<StoredRound> rounds = hillRounds();
    writeWholeFile("golf/HILL.REC", hillArchive(rounds));
    // Before round 3 was added; before a round of DEE was removed; one torn.
    writeWholeFile("golf/HILL.REC.bak", hillArchive({rounds[0], rounds[1]}));
    writeWholeFile("golf/hill.rec.bak.1",
                   hillArchive({rounds[0], rounds[1], storedRoundOf("DEE"), rounds[2]}));
    writeWholeFile("golf/HILL.REC.bak.12", cutShort(hillArchive(rounds), 17));
    writeWholeFile("golf/HILL.REC.bak.x", hillArchive());
    writeWholeFile("golf/HILL.REC.bak.01", hillArchive());
    writeWholeFile("golf/OTHER.REC.bak", hillArchive());
    setChangeTime("golf/HILL.REC.bak", 2024, 5, 1);
    setChangeTime("golf/hill.rec.bak.1", 2024, 6, 2);
    setChangeTime("golf/HILL.REC.bak.12", 2023, 12, 31);

    CommandRun run = runTarnwick({"backups", "golf/HILL"}, dir);

    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(run.standardError, "");
    EXPECT_EQ(
        textLines(run.standardOutput),
        (Lines{"Backup                Changed                Bytes   Rounds    Added  Removed",
               "golf/hill.rec.bak.1   2024-06-02 14:03         188        4        0        1",
               "golf/HILL.REC.bak     2024-05-01 14:03         114        2        1        0",
               "golf/HILL.REC.bak.12  2023-12-31 14:03         134        2        1        0"
               "  (ends in an incomplete record)"}));
}

TEST(BackupsCommand, SaysWhenThereIsNone) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive());
    CommandRun run = runTarnwick({"backups", "HILL"}, dir);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_EQ(run.standardError, "tarnwick: HILL.REC has no backups\n");
}

}  // namespace

// Appending rounds to the records file: a failed write or sync leaves the file exactly as
// it was, the cut made under the lock and synced; a file the append created goes again
// only while its name leads to it and it holds nothing but the append's bytes.
#include "cardbook/files/records_append.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/program_stop.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/game_files.h"
#include "tests/support/pty_session.h"
#include "tests/support/round_builders.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/sync_failure.h"
#include "tests/support/test_platform.h"

namespace {

const StoredRound joe{.name = "JOE"};
const StoredRound ann{.name = "ANN", .scores = allHoles(5)};

RoundRecord recordOf(const StoredRound& stored) {
    RoundTag tag;
    tag.name = stored.name;
    tag.month = stored.month;
    tag.day = stored.day;
    tag.year = stored.year;
    tag.tee = stored.tee;
    tag.skill = stored.skill;
    tag.gender = stored.gender;
    tag.condition = static_cast<std::int8_t>(stored.condition);
    tag.windDirection = stored.windDirection;
    tag.windSpeed = stored.windSpeed;
    tag.pin = stored.pin;
    return roundOf(tag, stored.scores);
}

// The append of the import of HILL's results, as the import makes it.
void appendToHill(const std::vector<StoredRound>& rounds) {
    std::vector<RoundRecord> records;
    records.reserve(rounds.size());
    for (const StoredRound& round : rounds) {
        records.push_back(recordOf(round));
    }
    appendRoundsToRecordsFile("HILL.REC", "Hill Downs", cardOf(standardPars()), records);
}

ProgramStopped appendUnderASizeLimit(const std::vector<StoredRound>& rounds, rlim_t limit) {
    FileSizeLimit sizeLimit(limit);
    return stopOf([&] { appendToHill(rounds); });
}

class RecordsAppend : public ::testing::Test {
protected:
    ScratchDir scratch;

    RecordsAppend() { startOver(); }

    static void startOver() {
        std::filesystem::remove("HILL.RES");
        std::filesystem::remove("HILL.REC");
        resetTestPlatform();
    }
};

// A write cut short by the file size limit, or an error that the device reports only at
// the sync (the rounds may not have reached it): the rounds are cut off again all the same.
TEST_F(RecordsAppend, AFailedAppendLeavesTheRecordsFileAsItWas) {
    Bytes earlier = recordsFileBytes("Hill Downs", standardPars(), {StoredRound{}, StoredRound{}});
    struct Case {
        const char* what;
        rlim_t limit;
        int syncError;
        int code;
    };
    const Case cases[] = {
        {"part of the first record fits", earlier.size() + 10, 0, EFBIG},
        {"the first record and part of the second fit", earlier.size() + 37 + 5, 0, EFBIG},
        {"nothing fits", earlier.size(), 0, EFBIG},
        {"the sync reports an error", RLIM_INFINITY, EIO, EIO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startOver();
        writeWholeFile("HILL.REC", earlier);

        ProgramStopped stop;
        {
            FileSizeLimit limit(c.limit);
            std::optional<SyncFailure> failingSync;
            if (c.syncError != 0) {
                failingSync.emplace(c.syncError);
            }
            stop = stopOf([] { appendToHill({joe, ann}); });
        }

        EXPECT_EQ(stop.code, c.code);
        EXPECT_NE(stop.message.find("HILL.REC"), std::string::npos) << stop.message;
        EXPECT_EQ(readWholeFile("HILL.REC"), earlier);
    }
}

TEST_F(RecordsAppend, ARecordsFileCreatedByAFailedAppendIsRemoved) {
    for (rlim_t limit : {rlim_t{0}, rlim_t{20}, rlim_t{40 + 3}}) {
        SCOPED_TRACE(limit);
        startOver();
        EXPECT_EQ(appendUnderASizeLimit({joe}, limit).code, EFBIG);
        EXPECT_FALSE(std::filesystem::exists("HILL.REC"));
    }
}

// The removal of the records file that a failed first append created is made durable: the
// append's sync fails, the cut is synced, and then the directory without the file.
TEST_F(RecordsAppend, TheRemovalOfACreatedRecordsFileIsSyncedToTheDirectory) {
    ProgramStopped stop;
    int syncs = 0;
    {
        SyncFailure failing(EIO, 1);
        stop = stopOf([] { appendToHill({joe}); });
        syncs = failing.calls;
    }
    EXPECT_EQ(stop.code, EIO);
    EXPECT_EQ(syncs, 3) << "the append's, the cut's and the directory's";
    EXPECT_FALSE(std::filesystem::exists("HILL.REC"));
}

// An empty records file that this run found (made by hand with touch, or left by a crash
// between its create and its first write) counts as missing for the append, but is not
// this run's to remove: a failed first append leaves it as it was, empty, with its mode.
TEST_F(RecordsAppend, AFailedFirstAppendKeepsAnEmptyRecordsFileItDidNotCreate) {
    for (rlim_t limit : {rlim_t{0}, rlim_t{20}}) {
        SCOPED_TRACE(limit);
        startOver();
        writeWholeFile("HILL.REC", Bytes{});
        ASSERT_EQ(chmod("HILL.REC", 0640), 0);

        EXPECT_EQ(appendUnderASizeLimit({joe}, limit).code, EFBIG);

        ASSERT_TRUE(std::filesystem::exists("HILL.REC"));
        EXPECT_EQ(std::filesystem::file_size("HILL.REC"), 0U);
        struct stat status {};
        ASSERT_EQ(stat("HILL.REC", &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0640U);
    }
}

// What another run does while this run's first append waits on its failing sync, and
// what the records file then holds.
enum class Meanwhile { anotherImportWaits, anotherArchiveTakesTheName, bytesAppendedWithoutLock };

// JOE's round of HILL.RES as the real CARDBOOK stores it, but its date (bytes 8 to 11),
// which is the day the test runs.
bool isJoesRoundOfAnyDay(const Bytes& archive, std::size_t offset) {
    if (archive.size() < offset + 37) {
        return false;
    }
    StoredRound expected{
        .name = "JOE", .condition = 1, .windDirection = 400, .windSpeed = 14, .pin = 2};
    Bytes wanted = storedRoundBytes(expected);
    Bytes stored(archive.begin() + static_cast<long>(offset),
                 archive.begin() + static_cast<long>(offset + 37));
    std::copy(stored.begin() + 8, stored.begin() + 12, wanted.begin() + 8);
    return stored == wanted;
}

// The first append to a course's records file creates it, and fails (here at the sync).
// It takes back what it wrote while it still holds the lock, and removes the file only
// while the name still leads to it and it holds nothing but its own bytes: a CARDBOOK that
// waits for the lock meanwhile stores its round in a records file of its own, an archive
// renamed into the name meanwhile stays, and bytes that a program without the lock wrote
// behind this append's are not cut.
TEST_F(RecordsAppend, AFailedFirstAppendTakesBackOnlyItsOwnFileAndBytes) {
    const std::string joeQuestionOfOther =
        "Add JOE's round (36+36=72) to stats for Hill Downs (y/n)?";
    const std::string waitingLine = "Another run is using HILL.REC; waiting for it to finish...";
    const Bytes otherArchive =
        recordsFileBytes("Hill Downs", standardPars(), {StoredRound{}, StoredRound{}});
    const Bytes foreignBytes(37, 0x5A);
    for (Meanwhile meanwhile :
         {Meanwhile::anotherImportWaits, Meanwhile::anotherArchiveTakesTheName,
          Meanwhile::bytesAppendedWithoutLock}) {
        SCOPED_TRACE(static_cast<int>(meanwhile));
        startOver();
        ResultsFileContent results;
        results.players = {ResultsPlayer{"JOE", 0, 1, 1, 1, standardPars()}};
        writeWholeFile("HILL.RES", resultsFileBytes(results));
        std::optional<PtySession> other;
        auto actMeanwhile = [&] {
            if (meanwhile == Meanwhile::anotherImportWaits) {
                other = startInPty(programPath("CARDBOOK"), {"HILL"}, scratch.path.string());
                ASSERT_TRUE(waitForOutput(*other, joeQuestionOfOther));
                typeAtTerminal(*other, "y");
                ASSERT_TRUE(waitForOutput(*other, waitingLine));
            } else if (meanwhile == Meanwhile::anotherArchiveTakesTheName) {
                writeWholeFile("HILL.REC.other", otherArchive);
                std::filesystem::rename("HILL.REC.other", "HILL.REC");
            } else {
                Bytes all = readWholeFile("HILL.REC");
                all.insert(all.end(), foreignBytes.begin(), foreignBytes.end());
                writeWholeFile("HILL.REC", all);
            }
        };

        ProgramStopped stop;
        {
            SyncFailure failingSync(EIO, 1, actMeanwhile);
            stop = stopOf([] { appendToHill({joe}); });
        }
        EXPECT_EQ(stop.code, EIO);

        Bytes header = recordsFileBytes("Hill Downs", standardPars(), {});
        if (meanwhile == Meanwhile::anotherImportWaits) {
            ASSERT_TRUE(other.has_value());
            ASSERT_TRUE(waitForOutput(*other, "Include rounds for all players"));
            typeAtTerminal(*other, "y");
            EXPECT_EQ(waitForExit(*other), 0) << other->standardError;
            close(other->master);
            EXPECT_NE(other->output.find("Records file updated."), std::string::npos);
            Bytes after = readWholeFile("HILL.REC");
            ASSERT_EQ(after.size(), 40u + 37u);
            EXPECT_EQ(Bytes(after.begin(), after.begin() + 40), header);
            EXPECT_TRUE(isJoesRoundOfAnyDay(after, 40));
        } else if (meanwhile == Meanwhile::anotherArchiveTakesTheName) {
            EXPECT_EQ(readWholeFile("HILL.REC"), otherArchive);
        } else {
            Bytes expected = recordsFileBytes("Hill Downs", standardPars(), {joe});
            expected.insert(expected.end(), foreignBytes.begin(), foreignBytes.end());
            EXPECT_EQ(readWholeFile("HILL.REC"), expected);
        }
    }
}

// The undo of a failed append syncs the cut; when that sync fails too, the run stops with
// it, and the records file holds its old bytes.
TEST_F(RecordsAppend, AFailedSyncOfTheUndoStopsWithTheRecordsFileAsItWas) {
    Bytes earlier = recordsFileBytes("Hill Downs", standardPars(), {StoredRound{}});
    writeWholeFile("HILL.REC", earlier);

    ProgramStopped stop;
    {
        FileSizeLimit limit(earlier.size() + 10);
        SyncFailure failingSync(EIO);
        stop = stopOf([] { appendToHill({joe}); });
        EXPECT_EQ(failingSync.calls, 1) << "the undo's sync, the append's write having failed";
    }

    EXPECT_EQ(stop.code, EIO);
    EXPECT_NE(stop.message.find("syncing HILL.REC"), std::string::npos) << stop.message;
    EXPECT_EQ(readWholeFile("HILL.REC"), earlier);
}

}  // namespace

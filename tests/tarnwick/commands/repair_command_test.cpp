// tarnwick repair end to end: a torn tail cut off so that CARDBOOK reads the archive
// again, the old bytes in the backup, numbered backups beside older ones, what it leaves
// alone, an archive completed while it waits for the lock, and every failure to write
// leaving the archive byte for byte as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/program_stop.h"
#include "tarnwick/archive/archive_faults.h"
#include "tests/support/tarnwick_runs.h"

namespace {

using Lines = std::vector<std::string>;

// A header of 40 bytes and three records of 37 make hillArchive() 151 bytes long. Cut short by 20
// it has 131: the third record starts at 40 + 2 * 37 = 114 and holds 17 of its 37 bytes, the
// numbers the message must give.
TEST(RepairCommand, CutsTheIncompleteRecordSoThatCardbookReadsTheArchiveAgain) {
    ScratchDir dir;
    writeWholeFile("HILL.H18", Bytes{});
    Bytes torn = cutShort(hillArchive(), 20);
    writeWholeFile("HILL.REC", torn);
    // CARDBOOK has to fail on the torn archive first, here with status 200; without this run its
    // success after the repair would not show that the repair made the difference.
    PtyRun before = runInPty(programPath("CARDBOOK"), {"HILL"}, dir.path.string(),
                             {{"Include rounds for all players", "y"}});
    EXPECT_EQ(before.exitStatus, 200);

    // The course is given in lower case, yet the messages and the backup must carry the name as it
    // stands on disk, HILL.REC.
    CommandRun run = runTarnwick({"repair", "hill"}, dir);

    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(textLines(run.standardError),
              (Lines{"HILL.REC: cut off the incomplete round record at offset 114 (17 of 37 "
                     "bytes); the old file is kept as HILL.REC.bak",
                     "HILL.REC: 2 rounds, no faults"}));
    EXPECT_EQ(run.standardOutput, "");
    // Round numbers count from 1, so {3} leaves out the record that was torn; the header and the
    // two whole rounds must come through unchanged.
    EXPECT_EQ(readWholeFile("HILL.REC"), withoutRounds(hillArchive(), {3}));
    // The backup holds the 17 loose bytes as well, so nothing that was in the file is lost by the
    // cut.
    EXPECT_EQ(readWholeFile("HILL.REC.bak"), torn);

    PtyRun after = runInPty(programPath("CARDBOOK"), {"HILL"}, dir.path.string(),
                            {{"Include rounds for all players", "y"}});
    EXPECT_EQ(after.exitStatus, 0) << after.standardError;
    // The exit status alone would not tell how many rounds CARDBOOK took in; its listing must
    // count the two that are left.
    EXPECT_NE(readWholeText("HILL.s").find("Totals for 2 Rounds"), std::string::npos);
}

TEST(RepairCommand, NumbersTheBackupWhenEarlierOnesStandInAnyLetterCase) {
    ScratchDir dir;
    std::filesystem::create_directories("golf");
    Bytes torn = cutShort(hillArchive(), 1);
    writeWholeFile("golf/HILL.REC", torn);
    writeWholeFile("golf/HILL.REC.bak", std::string("first"));
    // This name differs from HILL.REC.bak.1 only in letter case and still uses up the number 1, so
    // the next free backup is .bak.2. Taking .bak.1 would overwrite the older backup on a file
    // system that ignores case.
    writeWholeFile("golf/hill.rec.BAK.1", std::string("second"));

    CommandRun run = runTarnwick({"repair", "golf/hill"}, dir);

    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(textLines(run.standardError).front(),
              "golf/HILL.REC: cut off the incomplete round record at offset 114 (36 of 37 "
              "bytes); the old file is kept as golf/HILL.REC.bak.2");
    EXPECT_EQ(readWholeFile("golf/HILL.REC.bak.2"), torn);
    EXPECT_EQ(readWholeText("golf/HILL.REC.bak"), "first");
    EXPECT_EQ(readWholeText("golf/hill.rec.BAK.1"), "second");
    // The backup belongs beside the archive in golf, so the working directory must gain no file of
    // its own.
    EXPECT_EQ(directoryEntries("."), (Lines{"golf"}));
}

TEST(RepairCommand, LeavesWhatNeedsAChoiceAloneAndNamesIt) {
    struct Case {
        const char* description;
        Bytes archive;
        // The bytes expected after the run; where they equal the archive, no cut and no backup are
        // expected.
        Bytes repaired;
        Lines lines;
        int exitCode;
    };
    std::vector<StoredRound> badMonth = hillRounds();
    badMonth[0].month = 13;
    // Only a torn tail is cut; a month of 13 stays and is reported with status archiveHasFaults.
    // The third case has both: 151 - 5 = 146 bytes leave 32 from offset 114 on, so round 3 goes
    // while round 1 keeps its fault and the status is still not 0. Thirty bytes are fewer than the
    // 40 of a header, so that file is left whole.
    const Case cases[] = {
        {"a sound archive",
         hillArchive(),
         hillArchive(),
         {"HILL.REC: no incomplete record to cut off", "HILL.REC: 3 rounds, no faults"},
         0},
        {"values outside their lists",
         hillArchive(badMonth),
         hillArchive(badMonth),
         {"HILL.REC: no incomplete record to cut off",
          "HILL.REC: round 1: month 13 is outside 1 to 12",
          "HILL.REC: 3 rounds, 1 fault, left for you to correct",
          "HILL.REC: to take out the faulty round, run tarnwick remove HILL 1"},
         archiveHasFaults},
        {"a torn tail after a round with a fault",
         cutShort(hillArchive(badMonth), 5),
         withoutRounds(hillArchive(badMonth), {3}),
         {"HILL.REC: cut off the incomplete round record at offset 114 (32 of 37 bytes); the "
          "old file is kept as HILL.REC.bak",
          "HILL.REC: round 1: month 13 is outside 1 to 12",
          "HILL.REC: 2 rounds, 1 fault, left for you to correct",
          "HILL.REC: to take out the faulty round, run tarnwick remove HILL 1"},
         archiveHasFaults},
        {"a header and no rounds",
         hillArchive({}),
         hillArchive({}),
         {"HILL.REC: no incomplete record to cut off", "HILL.REC: 0 rounds, no faults"},
         0},
        {"a file too short for its header",
         Bytes(30, 7),
         Bytes(30, 7),
         {"HILL.REC: too short for its header, which cannot be made up; left as it is",
          "HILL.REC: incomplete header at offset 0 (30 of 40 bytes)",
          "HILL.REC: 0 rounds, 1 fault, left for you to correct"},
         archiveHasFaults},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        ScratchDir dir;
        writeWholeFile("HILL.REC", c.archive);
        CommandRun run = runTarnwick({"repair", "HILL"}, dir);
        EXPECT_EQ(run.exitStatus, c.exitCode);
        EXPECT_EQ(textLines(run.standardError), c.lines);
        EXPECT_EQ(run.standardOutput, "");
        EXPECT_EQ(readWholeFile("HILL.REC"), c.repaired);
        // The expected directory follows from the case itself: a backup must appear when the bytes
        // change, and must not when they stay.
        bool cut = c.archive != c.repaired;
        Lines expected = cut ? Lines{"HILL.REC", "HILL.REC.bak"} : Lines{"HILL.REC"};
        EXPECT_EQ(directoryEntries("."), expected);
    }
}
// Faults in rounds that no repair can correct without guessing: repair names the remove
// that takes those rounds out, their numbers in runs, which a shell runs as it stands; the
// pars it names and leaves. Too many rounds for one line are left to check to name.
TEST(RepairCommand, NamesTheRemoveThatTakesOutTheFaultyRounds) {
    std::vector<StoredRound> rounds(7, storedRoundOf("ANN"));
    // These are indexes from 0, so the faulty rounds are 2, 3, 4 and 6, which the command must
    // write as "2-4 6".
    for (const std::size_t faulty : {1, 2, 3, 5}) {
        rounds[faulty].day = 0;
    }
    // Four days of 0, this month and the par below make 6 faults, but round 3 must still be named
    // just once in the command.
    rounds[2].month = 0;  // two faults, one round
    HoleScores pars = standardPars();
    pars[3] = 7;  // hole 4
    ScratchDir dir;
    // The blank in the directory name forces the suggested command to quote its argument;
    // unquoted, the shell would split it in two.
    std::filesystem::create_directory("my golf");
    writeWholeFile("my golf/HILL.REC", recordsFileBytes("Hill", pars, rounds));

    CommandRun repair = runTarnwick({"repair", "my golf/hill"}, dir);
    EXPECT_EQ(repair.exitStatus, archiveHasFaults);
    const Lines said = textLines(repair.standardError);
    // The next check indexes the line before the last, so the test stops here if there are fewer
    // than two.
    ASSERT_GE(said.size(), 2U);
    EXPECT_EQ(said[said.size() - 2],
              "my golf/HILL.REC: 7 rounds, 6 faults, left for you to correct");
    EXPECT_EQ(said.back(),
              "my golf/HILL.REC: to take out the faulty rounds, run tarnwick remove 'my golf/hill' "
              "2-4 6");

    // Everything after "run " is taken as the command, exactly as a user would copy it from the
    // message.
    const std::string command = said.back().substr(said.back().find("run ") + 4);
    const std::string programs = std::filesystem::path(programPath("tarnwick")).parent_path();
    // The shell looks up the bare name tarnwick, so the directory of the program under test goes
    // first in PATH. The added --yes stands in for an answer, as nobody is there to give one.
    CommandRun removed =
        runCommand("/bin/sh", {"-c", "PATH='" + programs + "':$PATH; " + command + " --yes"},
                   dir.path.string());
    EXPECT_EQ(removed.exitStatus, 0) << removed.standardError;
    // Rounds 1, 5 and 7 are left. The par of hole 4 is in the header, which removing rounds does
    // not touch, so its fault is still counted.
    EXPECT_EQ(textLines(runTarnwick({"check", "my golf/hill"}, dir).standardOutput),
              (Lines{"my golf/HILL.REC: par of hole 4 is 7, outside 3 to 5",
                     "my golf/HILL.REC: 3 rounds, 1 fault"}));

    // One round more than the limit, 101 in all, is the smallest number at which the message must
    // stop listing rounds and point to check instead.
    std::vector<StoredRound> many(mostFaultyRoundsKept + 1, storedRoundOf("ANN"));
    for (StoredRound& round : many) {
        round.month = 13;
    }
    writeWholeFile("HILL.REC", hillArchive(many));
    EXPECT_EQ(textLines(runTarnwick({"repair", "HILL"}, dir).standardError).back(),
              "HILL.REC: 101 rounds hold faults; tarnwick check HILL names them, and tarnwick "
              "remove takes them out by their numbers");
}

// The repair finds the archive torn under the shared lock, and then has to wait for the
// exclusive one while another program completes the record: it looks again under that
// lock and finds nothing to cut, so it makes no backup and says so.
TEST(RepairCommand, LooksAgainUnderTheExclusiveLockAndLeavesAnArchiveCompletedMeanwhile) {
    ScratchDir dir;
    Bytes whole = hillArchive();
    writeWholeFile("HILL.REC", cutShort(whole, 20));
    // O_CLOEXEC keeps the descriptor out of the child process. A flock belongs to the open file,
    // so an inherited copy would hold the lock even after the close below, and repair would wait
    // for a lock that it held itself.
    int reader = open("HILL.REC", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    // A shared lock lets repair take its own shared lock and find the torn record, but holds up
    // the exclusive one it needs for writing.
    ASSERT_EQ(flock(reader, LOCK_SH), 0);

    CommandProcess process =
        startCommand(programPath("tarnwick"), {"repair", "HILL"}, dir.path.string());
    const std::string waiting =
        "tarnwick: another program is using HILL.REC; waiting for it to finish\n";
    // The message shows that repair has reached the wait. Completing the archive before that could
    // let it see a whole file at its first look, and the second look would go untested.
    ASSERT_TRUE(waitForStandardError(process, waiting));
    // The record is completed while the lock is still held, since repair may read again as soon as
    // the lock is let go. The lock is advisory, so it does not stop this write.
    writeWholeFile("HILL.REC", whole);
    close(reader);
    CommandRun run = finishCommand(process);

    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_EQ(
        textLines(run.standardError),
        (Lines{"tarnwick: another program is using HILL.REC; waiting for it to finish",
               "HILL.REC: no incomplete record to cut off", "HILL.REC: 3 rounds, no faults"}));
    EXPECT_EQ(readWholeFile("HILL.REC"), whole);
    EXPECT_EQ(directoryEntries("."), (Lines{"HILL.REC"}));
}

}  // namespace

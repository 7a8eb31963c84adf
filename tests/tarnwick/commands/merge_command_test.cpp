// tarnwick merge end to end: the rounds of the other file that the archive lacks, counted
// with multiplicity, added in the order of play with the archive's own rounds first within
// a day; --dry-run listing them with the numbers they get; the other file only read; the
// refusals (pars that differ, the archive itself, a missing file) and a differing title.
#include <gtest/gtest.h>

#include "tests/support/tarnwick_runs.h"

namespace {

using Lines = std::vector<std::string>;

// A round is identified by its name and day here, so two calls with the same arguments stand for
// identical rounds, which is how the cases below state that both files hold one.
StoredRound on(const std::string& name, std::uint8_t day) {
    return storedRoundOf(name, 1993, 7, day);
}

TEST(MergeCommand, AddsTheRoundsNotHeldInTheOrderOfPlay) {
    struct Case {
        const char* what;
        std::vector<StoredRound> own;
        std::vector<StoredRound> other;
        std::vector<StoredRound> merged;
    };
    // Matching uses up one held round per copy: with A held once and A, A, B in the other file,
    // the first A is matched, while the second A and B are added, giving three rounds. The last
    // case sets only name, day and pin, so it relies on StoredRound's defaults agreeing with
    // on("A", 1) elsewhere; otherwise pin would not be the one difference.
    const Case cases[] = {
        {"rounds of other days go between, by date",
         {on("A", 1), on("A", 3)},
         {on("B", 2), on("B", 4)},
         {on("A", 1), on("B", 2), on("A", 3), on("B", 4)}},
        {"the archive's own rounds first within a day, each file's order kept",
         {on("A", 2), on("C", 2)},
         {on("B", 1), on("D", 2), on("E", 2)},
         {on("B", 1), on("A", 2), on("C", 2), on("D", 2), on("E", 2)}},
        {"a round held once holds one of two identical ones",
         {on("A", 1)},
         {on("A", 1), on("A", 1), on("B", 1)},
         {on("A", 1), on("A", 1), on("B", 1)}},
        {"two identical rounds held hold two",
         {on("A", 1), on("A", 1)},
         {on("A", 1), on("A", 1)},
         {on("A", 1), on("A", 1)}},
        {"a round that differs in one byte is another round",
         {on("A", 1)},
         {StoredRound{.name = "A", .day = 1, .pin = 2}},
         {on("A", 1), StoredRound{.name = "A", .day = 1, .pin = 2}}},
    };
    // Each case gets its own scratch directory, made before any file is written because the
    // relative names below resolve in it; a backup from one case therefore can't show up in the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        std::filesystem::create_directories("laptop");
        const Bytes archive = hillArchive(c.own);
        const Bytes other = hillArchive(c.other);
        writeWholeFile("HILL.REC", archive);
        writeWholeFile("laptop/HILL.REC", other);

        // The other file has the same file name in a subdirectory, so the two are told apart by
        // path. Without --yes the run would stop, having no terminal to ask on.
        CommandRun run = runTarnwick({"merge", "HILL", "laptop/HILL.REC", "--yes", "-q"}, dir);

        EXPECT_EQ(run.exitStatus, 0) << run.standardError;
        EXPECT_EQ(readWholeFile("laptop/HILL.REC"), other);
        // Comparing whole files checks the title, the pars, the order and every byte of each
        // record at once.
        EXPECT_EQ(readWholeFile("HILL.REC"), hillArchive(c.merged));
        // A merged list longer than the archive's own means something was added, so the old bytes
        // must be in the backup. Only the case of two identical rounds on both sides takes the
        // other branch, where the directory must show no backup or leftover file.
        if (c.merged.size() > c.own.size()) {
            EXPECT_EQ(readWholeFile("HILL.REC.bak"), archive);
        } else {
            EXPECT_EQ(readWholeFile("HILL.REC"), archive);
            EXPECT_EQ(directoryEntries("."), (Lines{"HILL.REC", "laptop"}));
        }
    }
}

// The three runs share one pair of files and depend on their order: the dry run must leave the
// archive as it was for the merge, and the last run needs the merged result.
TEST(MergeCommand, ListsTheRoundsToAddWithTheirNumbersAndADryRunChangesNothing) {
    ScratchDir dir;
    const Bytes archive = hillArchive({on("JOE", 1), on("JOE", 3)});
    writeWholeFile("HILL.REC", archive);
    writeWholeFile("OTHER.REC", hillArchive({on("JOE", 1), on("ANN", 2)}));
    // The number is the place in the merged archive: ANN's round of 2 July falls between JOE's of
    // the 1st and 3rd, so it gets 2 and JOE's second round moves to 3. JOE's round of the 1st is
    // already held and isn't listed.
    const std::string table =
        "#  Date        Player     OUT    IN  Total  To par  Tee     Condition  Wind\n"
        "2  1993-07-02  ANN         36    36     72       E  Mens    Normal     W 5\n";

    // A dry run asks nothing, so it needs no --yes, and its table goes to standard output.
    CommandRun dry = runTarnwick({"merge", "HILL", "OTHER", "--dry-run"}, dir);
    EXPECT_EQ(dry.exitStatus, 0) << dry.standardError;
    EXPECT_EQ(dry.standardOutput, table);
    EXPECT_EQ(dry.standardError, "Would add 1 round of OTHER.REC to HILL.REC; nothing changed\n");
    EXPECT_EQ(readWholeFile("HILL.REC"), archive);
    EXPECT_EQ(directoryEntries("."), (Lines{"HILL.REC", "OTHER.REC"}));

    // A real merge puts the same table on standard error, ahead of the result, and leaves standard
    // output empty.
    CommandRun merge = runTarnwick({"merge", "HILL", "OTHER", "--yes"}, dir);
    EXPECT_EQ(merge.exitStatus, 0) << merge.standardError;
    EXPECT_EQ(merge.standardOutput, "");
    EXPECT_EQ(merge.standardError,
              table +
                  "Added 1 round of OTHER.REC to HILL.REC; the old file is kept as "
                  "HILL.REC.bak\n");
    EXPECT_EQ(readWholeFile("HILL.REC"), hillArchive({on("JOE", 1), on("ANN", 2), on("JOE", 3)}));

    // The archive now holds ANN's round too, so a repeated merge finds nothing to add and still
    // counts as success.
    CommandRun again = runTarnwick({"merge", "HILL", "OTHER", "--yes"}, dir);
    EXPECT_EQ(again.exitStatus, 0);
    EXPECT_EQ(again.standardError,
              "tarnwick: merge: HILL.REC holds every round of OTHER.REC; nothing merged\n");
}

TEST(MergeCommand, KeepsTheArchivesTitleAndSaysSo) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive({on("JOE", 1)}));
    // Byte 0x81 is a u with diaeresis in code page 437; the message must show it converted to
    // UTF-8.
    writeWholeFile("OTHER.REC",
                   recordsFileBytes("Hill Links \x81", standardPars(), {on("ANN", 2)}));
    CommandRun run = runTarnwick({"merge", "HILL", "OTHER.REC", "--yes"}, dir);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(textLines(run.standardError).front(),
              "tarnwick: merge: the title of OTHER.REC, 'Hill Links \u00FC', differs; HILL.REC "
              "keeps its own, 'Hill Downs'");
    // hillArchive writes the title 'Hill Downs', so equal bytes prove that the differing title
    // didn't stop the merge or replace the archive's own.
    EXPECT_EQ(readWholeFile("HILL.REC"), hillArchive({on("JOE", 1), on("ANN", 2)}));
}

TEST(MergeCommand, RefusesWhatIsNoOtherArchiveOfTheCourseChangingNothing) {
    HoleScores otherPars = standardPars();
    // Index 6 is the 7th hole, a par 3 in the standard pars, hence "hole 7" in the message.
    otherPars[6] = 4;
    const Bytes otherCourse = recordsFileBytes("Hill Downs", otherPars, {on("ANN", 2)});
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string message;
    };
    // The first case's other file has other pars.
    const Case cases[] = {
        {{"merge", "HILL", "OTHER.REC", "-y"},
         1,
         "tarnwick: merge: the pars differ: hole 7 is par 3 in HILL.REC and par 4 in OTHER.REC; "
         "these are not archives of one course\n"},
        {{"merge", "HILL", "HILL.REC", "-y"},
         1,
         "tarnwick: merge: HILL.REC is HILL.REC itself; name another records file of the course\n"},
        {{"merge", "HILL", "LINK", "-y"},
         1,
         "tarnwick: merge: LINK is HILL.REC itself; name another records file of the course\n"},
        {{"merge", "HILL", "MOOR", "-y"},
         1,
         "tarnwick: merge: no records file MOOR.REC for the course MOOR\n"},
        {{"merge", "HILL", "TORN.REC", "-y"},
         200,
         "tarnwick: error 200 reading TORN.REC: incomplete round record at offset 77 (20 of 37 "
         "bytes); to cut it off, run tarnwick repair TORN.REC\n"},
        {{"merge", "HILL", "OTHER.REC"},
         1,
         "tarnwick: merge: there is no terminal to ask on; give --yes to merge without asking\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        ScratchDir dir;
        const Bytes archive = hillArchive({on("JOE", 1)});
        writeWholeFile("HILL.REC", archive);
        // The address comparison picks out the first case, so that case must stay first and the
        // loop must bind by reference, not copy. The other cases get matching pars, so that the
        // last one is refused only for want of --yes.
        writeWholeFile("OTHER.REC", &c == cases ? otherCourse : hillArchive({on("ANN", 2)}));
        // Cutting 17 bytes leaves 20 of the second 37-byte record. It starts at offset 77, after
        // the first record, which itself starts at 40.
        writeWholeFile("TORN.REC", cutShort(hillArchive({on("JOE", 1), on("ANN", 2)}), 17));
        // The link has a different name but leads to the same file, so comparing names alone would
        // not catch it.
        std::filesystem::create_symlink("HILL.REC", "LINK");
        CommandRun run = runTarnwick(c.arguments, dir);
        EXPECT_EQ(run.exitStatus, c.exitCode);
        EXPECT_EQ(run.standardError, c.message);
        EXPECT_EQ(readWholeFile("HILL.REC"), archive);
        // All four files are made in every case, so one list serves them all; it also shows that a
        // refusal leaves no backup behind and creates no MOOR.REC.
        EXPECT_EQ(directoryEntries("."), (Lines{"HILL.REC", "LINK", "OTHER.REC", "TORN.REC"}));
    }
}

}  // namespace

// tarnwick rename end to end: the exact stored spelling or, with --match, every spelling
// that the name rule matches, renamed to the new name as typed (code page 437 in the
// file), every other byte of the archive kept, the old file as the backup; --ids with each
// changed id and its new one; and the names it refuses, changing nothing.
#include <gtest/gtest.h>

#include "tests/support/tarnwick_runs.h"

namespace {

using Lines = std::vector<std::string>;

// Rounds of one golfer under three spellings, and another golfer.
std::vector<StoredRound> spelledRounds() {
    return {storedRoundOf("ALICE", 1993, 7, 1), storedRoundOf("ALCIE", 1993, 7, 2),
            storedRoundOf("BEN", 1993, 7, 3), storedRoundOf("Alcie", 1993, 7, 4),
            storedRoundOf("ALCIE", 1993, 7, 5)};
}

// tarnwick rename HILL WORDS... --yes, HILL.REC holding the rounds of spelledRounds.
CommandRun renameSpelledRounds(const ScratchDir& dir, const std::vector<std::string>& words) {
    writeWholeFile("HILL.REC", hillArchive(spelledRounds()));
    std::vector<std::string> arguments = {"rename", "HILL"};
    arguments.insert(arguments.end(), words.begin(), words.end());
    arguments.emplace_back("--yes");
    return runTarnwick(arguments, dir);
}

std::vector<StoredRound> renamed(std::vector<StoredRound> rounds,
                                 const std::vector<std::string>& from, const std::string& to) {
    for (StoredRound& round : rounds) {
        if (std::find(from.begin(), from.end(), round.name) != from.end()) {
            round.name = to;
        }
    }
    return rounds;
}

TEST(RenameCommand, RenamesTheSpellingsItFindsAndKeepsEveryOtherByte) {
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> from;
        std::string to;  // as stored, code page 437
        std::string listed;
        std::string said;
    };
    const Case cases[] = {
        {{"ALCIE", "ALICE"},
         {"ALCIE"},
         "ALICE",
         "Stored names to rename: ALCIE (2 rounds)",
         "Renamed 2 rounds to ALICE"},
        {{"alcie", "ALICE", "--match"},
         {"ALCIE", "Alcie"},
         "ALICE",
         "Stored names to rename: ALCIE (2 rounds), Alcie (1 round)",
         "Renamed 3 rounds to ALICE"},
        // The rounds already of the new name stay as they are.
        {{"alice", "ALICE", "--match"}, {}, "ALICE", "Stored names to rename: ", ""},
        {{"Alcie", "J\u00C9R\u00D6ME"},
         {"Alcie"},
         "J\x90R\x99ME",
         "Stored names to rename: Alcie (1 round)",
         "Renamed 1 round to J\u00C9R\u00D6ME"},
        {{"BEN", "Ben McD"},
         {"BEN"},
         "Ben McD",
         "Stored names to rename: BEN (1 round)",
         "Renamed 1 round to Ben McD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        ScratchDir dir;
        const Bytes archive = hillArchive(spelledRounds());

        CommandRun run = renameSpelledRounds(dir, c.arguments);

        EXPECT_EQ(run.exitStatus, 0) << run.standardError;
        EXPECT_EQ(run.standardOutput, "");
        if (c.from.empty()) {
            EXPECT_EQ(run.standardError,
                      "tarnwick: rename: no round of HILL.REC has another name that alice "
                      "finds; nothing renamed\n");
            EXPECT_EQ(readWholeFile("HILL.REC"), archive);
            EXPECT_EQ(directoryEntries("."), Lines{"HILL.REC"});
            continue;
        }
        EXPECT_EQ(run.standardError, c.listed + "\n" + c.said +
                                         " in HILL.REC; the old file is kept as HILL.REC.bak\n");
        EXPECT_EQ(readWholeFile("HILL.REC"), hillArchive(renamed(spelledRounds(), c.from, c.to)));
        EXPECT_EQ(readWholeFile("HILL.REC.bak"), archive);
    }
}

// The bytes after a renamed round's old name are its name's too: the new name is stored
// zero-padded, as CARDBOOK stores a name.
TEST(RenameCommand, StoresTheNewNameZeroPadded) {
    ScratchDir dir;
    Bytes archive = hillArchive();
    archive[40 + 4] = 'X';  // JOE\0X...
    writeWholeFile("HILL.REC", archive);
    CommandRun run = runTarnwick({"rename", "HILL", "JOE", "JO", "-y", "-q"}, dir);
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    Bytes expected = archive;
    const char name[8] = {'J', 'O', 0, 0, 0, 0, 0, 0};
    std::copy(name, name + 8, expected.begin() + 40);
    EXPECT_EQ(readWholeFile("HILL.REC"), expected);
}

// The ids of list --ids before and after: each line of --ids is a round's id before and
// its id after, for every renamed round.
TEST(RenameCommand, PrintsEachRenamedRoundsOldIdAndNewId) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive(spelledRounds()));
    auto ids = [&] {
        Lines found;
        for (const std::string& line :
             textLines(runTarnwick({"list", "HILL", "--ids"}, dir).standardOutput)) {
            found.push_back(line.substr(line.rfind(' ') + 1));
        }
        return Lines(found.begin() + 1, found.end());
    };
    const Lines before = ids();
    CommandRun run = runTarnwick({"rename", "HILL", "ALCIE", "ALICE", "--ids", "-y", "-q"}, dir);
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    const Lines after = ids();
    EXPECT_EQ(textLines(run.standardOutput),
              (Lines{before[1] + " " + after[1], before[4] + " " + after[4]}));
    EXPECT_NE(before[1], after[1]);
    EXPECT_EQ(before[0], after[0]);
}

TEST(RenameCommand, RefusesNamesItCannotStoreOrFindChangingNothing) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"ALCIE", ""}, "rename: the new name is empty; a player's name has 1 to 8 characters"},
        {{"ALCIE", "ALEXANDRA"}, "rename: a player's name has 1 to 8 characters, not 'ALEXANDRA'"},
        {{"ALCIE", "\u65E5\u672C"},
         "rename: '\u65E5\u672C' holds a character that the game cannot store (its names are "
         "code page 437)"},
        {{"ALCIE", "A\xC3"}, "rename: a player's name is UTF-8 text, and the one given is not"},
        // An old name that is no stored spelling is answered as -p answers a name that
        // matches none, with the nearest stored spellings.
        {{"alcie", "ALICE"}, "rename: HILL.REC holds no player named alcie; did you mean ALCIE?"},
        {{"\u65E5", "ALICE"},
         "rename: HILL.REC holds no player named \u65E5; tarnwick players HILL names them all"},
        {{"ALICF", "ALICE", "--match"},
         "rename: HILL.REC holds no player named ALICF; did you mean ALICE?"},
        {{"zebedee", "ALICE", "--match"},
         "rename: HILL.REC holds no player named zebedee; tarnwick players HILL names them all"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        ScratchDir dir;
        const Bytes archive = hillArchive(spelledRounds());
        CommandRun run = renameSpelledRounds(dir, c.arguments);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.standardError, "tarnwick: " + c.message + "\n");
        EXPECT_EQ(readWholeFile("HILL.REC"), archive);
        EXPECT_EQ(directoryEntries("."), Lines{"HILL.REC"});
    }
}

}  // namespace

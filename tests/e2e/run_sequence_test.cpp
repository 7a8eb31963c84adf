// CARDBOOK's run after the start-up checks, for real in a terminal: the records file
// message, the all-players question and the names, which stored rounds the reports
// cover, and the end of the run with and without statistics, or at an incomplete record.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/game_files.h"
#include "tests/support/pty_session.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/text_lines.h"

namespace {

using Lines = std::vector<std::string>;

// Both strings are the prompts waited for and also parts of the expected screen lines, so a change
// of wording in the program is made here once.
const std::string allPlayersQuestion = "Include rounds for all players in stats printout (y/n)?";
const std::string namePrompt = "Name of player to include: ";

// Each stored round is told apart in the rounds-played report by its pin, the digit in
// column 15 of its line.
const std::vector<StoredRound> mixedNames = {
    StoredRound{.name = "JOE", .pin = 1},  StoredRound{.name = "joe", .pin = 2},
    StoredRound{.name = "JOE ", .pin = 3}, StoredRound{.name = "", .pin = 4},
    StoredRound{.name = "JOE", .pin = 5},  StoredRound{.name = "ANN", .pin = 6},
};

// A course without results: the course file and the records file.
void makeCourse(const std::vector<StoredRound>& rounds) {
    // No MEADOW.RES is written, which is why every run here reaches the message that the records
    // file was not updated. A test that needs a damaged records file has to write its files
    // itself.
    writeWholeFile("MEADOW.H18", Bytes{'H', '1', '8', 0});
    writeWholeFile("MEADOW.REC", recordsFileBytes("Hill Downs", standardPars(), rounds));
}

// The lines from "Records file not updated." on; the date repair before it may print
// lines of its own.
Lines fromRecordsMessage(const Lines& lines) {
    auto found = std::find(lines.begin(), lines.end(), "Records file not updated.");
    EXPECT_NE(found, lines.end()) << "no records file message";
    // EXPECT_NE does not leave the function, so the missing message is handled here, before found
    // is dereferenced. The empty result then fails the size or content check of the caller.
    if (found == lines.end()) {
        return {};
    }
    EXPECT_EQ(*(found - 1), "") << "a blank line comes before the message";
    return Lines(found, lines.end());
}

// The pins of the round lines of the rounds-played report, in file order. The heading
// block is 10 lines.
std::string reportedPins() {
    std::string pins;
    Lines lines = reportFileLines("MEADOW.R");
    // Skips three title lines, a blank, three lines of column heads, and the par line between its
    // two rules.
    for (std::size_t k = 10; k < lines.size(); ++k) {
        // Index 14 is the last character of the player's code: 8 for the name, one blank, then six
        // for the code. A line too short for it gives a question mark, so it spoils the comparison
        // instead of being read past its end or dropped.
        pins += lines[k].size() > 14 ? lines[k][14] : '?';
    }
    return pins;
}

// The titles are centred, so only the blanks in front are ignored; the rest of the line must match
// exactly.
bool reportHasLine(const std::string& file, const std::string& text) {
    for (const std::string& line : reportFileLines(file)) {
        if (withoutLeadingBlanks(line) == text) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST(RunSequence, WithoutResultsTheStoredRoundsOfAllPlayersAreReported) {
    ScratchDir dir;
    makeCourse(mixedNames);
    PtyRun run = runCardbook("MEADOW", dir.path.string(), {{allPlayersQuestion, "y"}});
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    Lines lines = fromRecordsMessage(run.lines);
    // Guards the fixed positions below: 0 is the message, 1 a blank line and 2 the question with
    // its key.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], allPlayersQuestion + " y");
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(namePrompt), std::string::npos) << "no name is asked";
        EXPECT_NE(line, "No statistics file generated");
    }
    // Every pin in file order: with all players included, the round without a name and the one in
    // small letters count as well.
    EXPECT_EQ(reportedPins(), "123456");
    EXPECT_TRUE(reportHasLine("MEADOW.R", "for all players"));
    EXPECT_TRUE(std::filesystem::exists("MEADOW.s"));
    EXPECT_TRUE(std::filesystem::exists("MEADOW.H"));
}

namespace {

// One dialogue and its outcome. what labels a failure, and players is the title line of the
// report, which shows the names as the program kept them rather than as they were typed.
struct NamesCase {
    const char* what;
    std::vector<std::string> typed;  // the lines typed, Enter included
    std::vector<StoredRound> rounds;
    Lines dialogue;    // from the blank line after the question on
    // Pins in file order. For mixedNames, "145" means both JOE rounds and the nameless one, while
    // joe and "JOE " stay out.
    std::string pins;  // the rounds in the report
    std::string players;
};

// The round with an empty name, pin 4, is selected whenever an empty line ends the list, and left
// out when four names fill it: hence "145" and "1456", but "26". In the case of 11 characters the
// screen keeps all of them, while JOHNSTOx differs in the eighth and JOHNSTO is one short. An
// erased character appears as backspace, blank, backspace, so Ctrl+U after BOB gives three such
// groups. The \x7f is split from the E, which would otherwise be read as another hex digit.
const NamesCase namesCases[] = {
    {"JOE, then an empty line: exactly JOE, and the empty names",
     {"JOE\r", "\r"},
     mixedNames,
     {"", namePrompt + "JOE", namePrompt},
     "145",
     "for JOE"},
    {"four names: no fifth question, all four compared",
     {"BOB\r", "joe\r", "SUE\r", "ANN\r"},
     mixedNames,
     {"", namePrompt + "BOB", namePrompt + "joe", namePrompt + "SUE", namePrompt + "ANN"},
     "26",
     "for BOB & joe & SUE & ANN"},
    {"a name of 11 characters keeps its first 8",
     {"JOHNSTONE12\r", "\r"},
     {StoredRound{.name = "JOHNSTON", .pin = 7}, StoredRound{.name = "JOHNSTOx", .pin = 8},
      StoredRound{.name = "JOHNSTO", .pin = 9}},
     {"", namePrompt + "JOHNSTONE12", namePrompt},
     "7",
     "for JOHNSTON"},
    {"cursor, function and Escape keys never reach the name",
     {"J\x1b[DO\x1bOP\x1b[15~E\x1b[1;5A\r", "\r"},
     mixedNames,
     {"", namePrompt + "JOE", namePrompt},
     "145",
     "for JOE"},
    {"Backspace (DEL and Ctrl+H) and Ctrl+U erase on the screen and in the name",
     {"JOX\x7f"
      "E\r",
      "ANX\bN\r", "BOB\x15SUE\r", "\r"},
     mixedNames,
     {"", namePrompt + "JOX\b \bE", namePrompt + "ANX\b \bN", namePrompt + "BOB\b \b\b \b\b \bSUE",
      namePrompt},
     "1456",
     "for JOE & ANN & SUE"},
};

}  // namespace

TEST(RunSequence, NamedPlayersSelectTheRoundsOfExactlyThoseNames) {
    for (const NamesCase& c : namesCases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        makeCourse(c.rounds);
        // One answer to the question, then one entry for each typed line, all waiting for the same
        // name prompt in turn.
        PromptsAndKeys keys{{allPlayersQuestion, "n"}};
        for (const std::string& line : c.typed) {
            keys.emplace_back(namePrompt, line);
        }
        PtyRun run = runCardbook("MEADOW", dir.path.string(), keys);
        EXPECT_EQ(run.exitStatus, 0) << run.standardError;
        Lines lines = fromRecordsMessage(run.lines);
        // Three lines stand before the dialogue: the message, a blank and the question. The check
        // keeps the range below within the output.
        ASSERT_GE(lines.size(), 3 + c.dialogue.size());
        EXPECT_EQ(lines[2], allPlayersQuestion + " n");
        EXPECT_EQ(
            Lines(lines.begin() + 3, lines.begin() + 3 + static_cast<long>(c.dialogue.size())),
            c.dialogue);
        // The comparison above ignores what follows the dialogue, so a fifth name question after
        // four names would pass it. Counting over the whole run catches that: the dialogue has
        // five lines, less the blank one, so exactly four prompts may appear.
        EXPECT_EQ(
            std::count_if(run.lines.begin(), run.lines.end(),
                          [](const std::string& line) { return line.starts_with(namePrompt); }),
            static_cast<long>(c.dialogue.size() - 1));
        EXPECT_EQ(reportedPins(), c.pins);
        EXPECT_TRUE(reportHasLine("MEADOW.R", c.players)) << c.players;
    }
}

TEST(RunSequence, EnterAtOnceIncludesNoRoundAndWritesNoStatistics) {
    ScratchDir dir;
    makeCourse({StoredRound{.name = "JOE", .pin = 1}, StoredRound{.name = "ANN", .pin = 2}});
    PtyRun run =
        runCardbook("MEADOW", dir.path.string(), {{allPlayersQuestion, "N"}, {namePrompt, "\r"}});
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    Lines lines = fromRecordsMessage(run.lines);
    // Compares everything from the message to the end of the output, so an extra prompt or message
    // would fail here. The capital N is shown as typed.
    EXPECT_EQ(lines, (Lines{"Records file not updated.", "", allPlayersQuestion + " N", "",
                            namePrompt, "", "No statistics file generated"}));
    EXPECT_FALSE(std::filesystem::exists("MEADOW.R"));
    EXPECT_FALSE(std::filesystem::exists("MEADOW.s"));
    EXPECT_TRUE(std::filesystem::exists("MEADOW.H")) << "the Hall of Fame is written on every run";
}

TEST(RunSequence, HeaderOnlyRecordsFileWritesNoStatistics) {
    ScratchDir dir;
    // An empty list leaves just the header. The answer is y, so it is the lack of rounds and not
    // the filter that stops the statistics.
    makeCourse({});
    // Stands for the report of an earlier run, which must neither be emptied nor removed when
    // there is nothing to count.
    writeWholeFile("MEADOW.s", std::string("an earlier run's report\r\n"));
    PtyRun run = runCardbook("MEADOW", dir.path.string(), {{allPlayersQuestion, "y"}});
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    Lines lines = fromRecordsMessage(run.lines);
    EXPECT_EQ(lines, (Lines{"Records file not updated.", "", allPlayersQuestion + " y", "",
                            "No statistics file generated"}));
    EXPECT_FALSE(std::filesystem::exists("MEADOW.R"));
    EXPECT_EQ(readWholeText("MEADOW.s"), "an earlier run's report\r\n");
    EXPECT_TRUE(std::filesystem::exists("MEADOW.H"));
}

TEST(RunSequence, IncompleteLastRecordStopsNamingTheFileAndOffset) {
    ScratchDir dir;
    Bytes records = recordsFileBytes(
        "Hill Downs", standardPars(),
        {StoredRound{.name = "JOE", .pin = 1}, StoredRound{.name = "ANN", .pin = 2},
         StoredRound{.name = "BOB", .pin = 3}});
    // A record holds 18 scores alone, so taking off 17 bytes always leaves part of the third one
    // and never touches the second.
    records.resize(records.size() - 17);
    writeWholeFile("MEADOW.H18", Bytes{'H', '1', '8', 0});
    writeWholeFile("MEADOW.REC", records);
    PtyRun run = runCardbook("MEADOW", dir.path.string(), {{allPlayersQuestion, "y"}});
    EXPECT_EQ(run.exitStatus, 200);
    EXPECT_NE(run.standardError.find("MEADOW.REC"), std::string::npos) << run.standardError;
    // The offset expected in the message. The search accepts the digits anywhere in the text, so
    // the wording around them is free.
    EXPECT_NE(run.standardError.find("114"), std::string::npos) << run.standardError;
    // Exactly one line end, so the error is a single complete line with nothing after it.
    EXPECT_EQ(std::count(run.standardError.begin(), run.standardError.end(), '\n'), 1)
        << run.standardError;
    // The rounds before it went through the walk and stand in the rounds report; the
    // reports of the end were not written.
    EXPECT_EQ(reportedPins(), "12");
    // Other runs write the Hall of Fame even without a round to report, so its absence shows that
    // the run stopped before its final stage.
    EXPECT_FALSE(std::filesystem::exists("MEADOW.H"));
    EXPECT_FALSE(std::filesystem::exists("MEADOW.s"));
    EXPECT_EQ(readWholeFile("MEADOW.REC"), records) << "the archive is left as it was";
}

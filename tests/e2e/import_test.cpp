// CARDBOOK's results import as a user meets it at the terminal: the questions key by key,
// the rounds appended to the records file, the results file left as it was, and a failed
// append that leaves the records file untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <string>
#include <vector>

#include "tests/support/file_size_limit.h"
#include "tests/support/game_files.h"
#include "tests/support/pty_session.h"
#include "tests/support/scratch_dir.h"

namespace {

// Drives CARDBOOK through a pseudo-terminal in a scratch directory and then compares HILL.REC and
// HILL.RES with the bytes expected. hillDownsResults supplies the input and joeRecord states the
// same round as a stored record, so a value changed in one has to change in the other. Each
// question string is both the prompt to wait for and the start of the line expected on the screen.
// The tests name their files relative to the current directory while the program starts in
// scratch.path, so the ScratchDir has to exist before the first file is written.
const HoleScores joeScores = {5, 4, 4, 5, 4, 5, 4, 5, 4, 4, 4, 4, 4, 5, 4, 4, 4, 5};  // 40+38
const HoleScores annScores = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 4};  // 45+44

const std::string joeQuestion = "Add JOE's round (40+38=78) to stats for Hill Downs (y/n)?";
const std::string annQuestion = "Add ANN's round (45+44=89) to stats for Hill Downs (y/n)?";

ResultsFileContent hillDownsResults() {
    ResultsFileContent results;
    results.title = "Hill Downs";
    results.condition = 2;
    results.windDirection = 300;
    results.windSpeed = 12;
    results.pin = 3;
    results.players = {ResultsPlayer{"JOE", 0, 1, 1, 1, joeScores},
                       ResultsPlayer{"ANN", 1, 2, 0, 1, annScores}};
    return results;
}

// The defaulted comparison covers year, month and day together, so two values differ as soon as
// midnight lies between them.
struct LocalDate {
    int year, month, day;
    bool operator==(const LocalDate&) const = default;
};

// tm_year counts from 1900 and tm_mon from 0: 4 July 1993 arrives as 93, 6, 4 and leaves as 1993,
// 7, 4. Local time is used because that is the date expected in the stored round.
LocalDate today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// JOE's round of the results above as the import stores it on the given day.
Bytes joeRecord(const LocalDate& date) {
    StoredRound round;
    round.name = "JOE";
    round.month = static_cast<std::uint8_t>(date.month);
    round.day = static_cast<std::uint8_t>(date.day);
    round.year = static_cast<std::uint16_t>(date.year);
    round.tee = 1;
    round.skill = 1;
    round.gender = 0;
    round.condition = 2;
    round.windDirection = 300;
    round.windSpeed = 12;
    round.pin = 3;
    round.scores = joeScores;
    return storedRoundBytes(round);
}

// Matches whole lines and gives the first match. A missing line gives lines.size(), so callers
// compare with that size to tell found from not found.
std::size_t lineIndex(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

TEST(Import, DialogueAddsTheAcceptedRoundAndLeavesTheResultsFileAlone) {
    ScratchDir scratch;
    Bytes results = resultsFileBytes(hillDownsResults());
    writeWholeFile("HILL.RES", results);

    // The program reads the date itself at some moment between this call and the one after the
    // run, so both are kept for the comparison of the record.
    LocalDate before = today();
    PtyRun run = runInPty(programPath("CARDBOOK"), {"HILL"}, scratch.path.string(),
                          {{joeQuestion, "y"},
                           {annQuestion, "n"},
                           {"Include rounds for all players in stats printout (y/n)?", "n"},
                           {"Name of player to include: ", "JOE\r"},
                           {"Name of player to include: ", "\r"}});
    LocalDate after = today();

    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    std::size_t first = lineIndex(run.lines, joeQuestion + " y");
    // The blank line before the question is compared too, at first - 1. With first at 0 the
    // subtraction would wrap round to a huge index, so this has to stop the test.
    ASSERT_GE(first, 1u) << "no question for JOE";
    ASSERT_LT(first, run.lines.size()) << "no question for JOE";
    const std::vector<std::string> dialogue = {
        "",
        joeQuestion + " y",
        annQuestion + " n",
        "",
        "Records file updated.",
        "",
        "Include rounds for all players in stats printout (y/n)? n",
        "",
        "Name of player to include: JOE",
        "Name of player to include: ",
    };
    // Keeps the range below inside the output: with JOE's question at index 3, the ten lines of
    // the dialogue are 2 to 11, so at least 12 are needed.
    ASSERT_GE(run.lines.size(), first - 1 + dialogue.size());
    EXPECT_EQ(std::vector<std::string>(run.lines.begin() + static_cast<long>(first - 1),
                                       run.lines.begin() + static_cast<long>(first - 1) +
                                           static_cast<long>(dialogue.size())),
              dialogue);

    // No HILL.REC existed before the run, so the header must be new as well. Only JOE's record may
    // follow it, since ANN was declined.
    Bytes records = readWholeFile("HILL.REC");
    Bytes header = recordsFileBytes("Hill Downs", standardPars(), {});
    Bytes expected = header;
    Bytes joe = joeRecord(before);
    expected.insert(expected.end(), joe.begin(), joe.end());
    // The later date is tried only if the earlier one did not match and the day really changed
    // during the run. On any other mismatch the first expectation stays and is reported.
    if (records != expected && !(after == before)) {
        expected = header;
        joe = joeRecord(after);
        expected.insert(expected.end(), joe.begin(), joe.end());
    }
    EXPECT_EQ(records, expected);
    EXPECT_EQ(readWholeFile("HILL.RES"), results);
}

// A results file whose title would set the window title and whose name would clear the
// screen: the terminal receives no control byte of theirs, the archive and the reports
// keep them byte for byte.
TEST(Import, ControlBytesOfTheResultsFileNeverReachTheTerminal) {
    ScratchDir scratch;
    ResultsFileContent results = hillDownsResults();
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the 2
    // would become part of \x9b.
    results.title =
        "\x1b]0;Hill\x07\x9b"
        "2J";
    results.players[0].name = "\x1b[2JJOE";
    writeWholeFile("HILL.RES", resultsFileBytes(results));

    // The first two prompts are cut down to their ending, since the title and JOE's name do not
    // appear on the screen as they stand in the file.
    PtyRun run = runInPty(programPath("CARDBOOK"), {"HILL"}, scratch.path.string(),
                          {{"(y/n)?", "y"},
                           {"(y/n)?", "n"},
                           {"Include rounds for all players in stats printout (y/n)?", "y"}});

    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    // One question mark stands for each control byte: ESC before the bracket, then BEL and 0x9b
    // side by side after Hill.
    const std::string shownTitle = "?]0;Hill??2J";
    EXPECT_NE(lineIndex(run.lines,
                        "Add ?[2JJOE's round (40+38=78) to stats for " + shownTitle + " (y/n)? y"),
              run.lines.size());
    EXPECT_NE(
        lineIndex(run.lines, "Add ANN's round (45+44=89) to stats for " + shownTitle + " (y/n)? n"),
        run.lines.size());
    for (const std::string& line : run.lines) {
        for (char c : line) {
            // Plain char may be signed, which would make every byte from 128 up negative and so
            // less than 32. As unsigned, 0x9b is 155 and falls in the range 128 to 159, while
            // printable bytes from 160 up pass.
            auto code = static_cast<unsigned char>(c);
            EXPECT_FALSE(code < 32 || code == 127 || (code >= 128 && code <= 159))
                << "control byte " << static_cast<int>(code) << " in: " << line;
        }
    }
    std::string records = readWholeText("HILL.REC");
    EXPECT_EQ(records.substr(0, results.title.size()), results.title);
    EXPECT_EQ(records.substr(40, 7), "\x1b[2JJOE");
    std::string rounds = readWholeText("HILL.R");
    // The name has 7 bytes in a column of 8, followed by a separating blank, hence two blanks
    // before the M of the player's code.
    EXPECT_NE(rounds.find("\x1b[2JJOE  M"), std::string::npos);
    EXPECT_NE(rounds.find(results.title), std::string::npos);
}

TEST(Import, FailedAppendStopsWithTheWriteErrorAndLeavesTheRecordsFileAsItWas) {
    ScratchDir scratch;
    writeWholeFile("HILL.RES", resultsFileBytes(hillDownsResults()));
    Bytes earlier = recordsFileBytes("Hill Downs", standardPars(), {StoredRound{}});
    writeWholeFile("HILL.REC", earlier);

    PtyRun run;
    {
        // Room for part of one record only.
        FileSizeLimit limit(earlier.size() + 20);
        // The limit holds only within this block, so the checks after it run without it.
        run = runInPty(programPath("CARDBOOK"), {"HILL"}, scratch.path.string(),
                       {{joeQuestion, "y"}, {annQuestion, "y"}});
    }

    // The exit status is the errno value of the failed write; EFBIG is the one for a file that
    // would grow past the size limit.
    EXPECT_EQ(run.exitStatus, EFBIG);
    EXPECT_NE(run.standardError.find("HILL.REC"), std::string::npos) << run.standardError;
    // Both questions were answered before the run gave up, yet the success message must not
    // appear.
    EXPECT_NE(lineIndex(run.lines, annQuestion + " y"), run.lines.size());
    EXPECT_EQ(lineIndex(run.lines, "Records file updated."), run.lines.size());
    // There was room for 20 more bytes, so a record cut off at the limit would show up here as a
    // tail behind the earlier contents.
    EXPECT_EQ(readWholeFile("HILL.REC"), earlier);
}

}  // namespace

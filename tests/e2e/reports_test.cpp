// The three reports as the real CARDBOOK writes them at the end of a run in a terminal:
// every byte of <course>.s, <course>.R and <course>.H for an archive of 33 rounds, and a
// run in which no round passes the filter.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/game_files.h"
#include "tests/support/pty_session.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/text_lines.h"

namespace {

// Runs CARDBOOK over one fixed archive and compares the reports it leaves with complete expected
// texts. The four rounds defined below go into Heath.REC through archive and makeCourse, and their
// strokes, dates and weather return in the expected rows, totals and Hall of Fame. A change to one
// of them therefore has to be carried into the expected texts as well. One test lets every round
// pass the filter; the other names players who match none, and leftovers of earlier runs show
// which files are rewritten.
const std::string allPlayersQuestion = "Include rounds for all players in stats printout (y/n)?";
const std::string namePrompt = "Name of player to include: ";

// Starts from a round at par and replaces only the holes given as pairs of hole number and
// strokes. {12, 6} puts 6 at index 11, where par is 5, and turns 72 into 73. The year is always
// 1993.
StoredRound storedRound(const std::string& name, std::uint8_t month, std::uint8_t day,
                        std::uint8_t gender, std::uint8_t tee, std::uint8_t skill,
                        std::uint8_t condition, std::uint16_t windDirection, std::uint8_t windSpeed,
                        std::uint8_t pin,
                        std::initializer_list<std::pair<int, std::uint8_t>> holesOffPar) {
    StoredRound round;
    round.name = name;
    round.month = month;
    round.day = day;
    round.year = 1993;
    round.gender = gender;
    round.tee = tee;
    round.skill = skill;
    round.condition = condition;
    round.windDirection = windDirection;
    round.windSpeed = windSpeed;
    round.pin = pin;
    round.scores = standardPars();
    for (auto [hole, strokes] : holesOffPar) {
        // Holes count from 1 and must lie in 1 to 18, since the index is hole - 1. If a hole were
        // given twice, the later pair would win.
        round.scores[static_cast<std::size_t>(hole - 1)] = strokes;
    }
    return round;
}

// JOE bogeys the par-5 12th in each of his 30 rounds (73); ANN birdies the 11th (71); SUE
// takes 6 on the 1st, 8 on the 10th and 7 on the 18th (81); BOB holes the 7th in one (70).
const StoredRound joe = storedRound("JOE", 7, 4, 0, 1, 1, 1, 400, 14, 2, {{12, 6}});
// ANN differs from JOE in gender, tee, skill, condition, wind and pin, so a report that mixed up
// two of these columns would show it. Her numbers 1, 2, 0, 0 read F, Womens, Beg. and Dry in
// annText, and wind 150 reads S.
const StoredRound ann = storedRound("ANN", 8, 1, 1, 2, 0, 0, 150, 6, 3, {{11, 2}});
// The only round on a wet course and in the strongest wind band, so it alone fills the 81.0 cell
// of the weather table. Its three holes over par add 2, 4 and 3 strokes to 72.
const StoredRound sue =
    storedRound("SUE", 9, 2, 1, 0, 1, 2, 500, 25, 4, {{1, 6}, {10, 8}, {18, 7}});
// Shares JOE's code fields, so the two fall into the same weather cell: 30 rounds of 73 and one of
// 70 make 2260 strokes over 31 rounds, shown as 72.9.
const StoredRound bob = storedRound("BOB", 10, 3, 0, 1, 1, 1, 400, 14, 2, {{7, 1}});

// Three blocks of ten JOE rounds, each followed by one other player: ANN is round 11, SUE 22 and
// BOB 33. The rounds report must keep this order, so expectedRoundsReport builds its rows in the
// same pattern.
std::vector<StoredRound> archive() {
    std::vector<StoredRound> rounds(10, joe);
    rounds.push_back(ann);
    rounds.insert(rounds.end(), 10, joe);
    rounds.push_back(sue);
    rounds.insert(rounds.end(), 10, joe);
    rounds.push_back(bob);
    return rounds;
}

void makeCourse() {
    // The name is in mixed case on purpose of the check on HEATH.s below, and the course file
    // needs no more than these four bytes for the runs here.
    writeWholeFile("Heath.H18", Bytes{'H', '1', '8', 0});
    writeWholeFile("Heath.REC", recordsFileBytes("SAMPLE HEATH", standardPars(), archive()));
}

// BOB is best on the front nine with 34 and over all 18 holes with 70. The same text also ends his
// lines in the Hall of Fame, so it has to suit both reports.
const std::string bobText = " on 10/3/1993 by BOB (M/Mens/Exp., Wind NE @14, Normal, Pin #2)";
// ANN is best on the back nine with 35, thanks to the 2 on the 11th.
const std::string annText = " on 8/1/1993 by ANN (F/Womens/Beg., Wind S @6, Dry, Pin #3)";
// SUE is worst on both nines, 38 and 43, and in total with 81.
const std::string sueText = " on 9/2/1993 by SUE (F/Pro/Exp., Wind NW @25, Wet, Pin #4)";

std::string expectedRoundsReport() {
    // The date after "since" is that of JOE's rounds, which is both the first in the file and the
    // earliest of the four.
    std::vector<std::string> lines = {
        "                                  SAMPLE HEATH",
        "                          Rounds played since 7/4/1993",
        "                                for all players",
        "",
        "                                            O                                  T",
        "        Course                              U  1  1  1  1  1  1  1  1  1   I   O",
        "Player   Cond.  1  2  3  4  5  6  7  8  9   T  0  1  2  3  4  5  6  7  8   N   T",
        "--------------------------------------------------------------------------------",
        "Par             4  4  3  5  4  4  3  4  5  36  4  3  5  4  4  4  3  5  4  36  72",
        "--------------------------------------------------------------------------------",
    };
    // The code after the name packs the round's settings: M, m and E for gender, tee and skill, 2
    // for wind 14 in the 11 to 20 band, n for a normal course and 2 for the pin. SUE's wind of 25
    // gives a 3 in the same place, ANN's 6 a 1.
    const std::string joeLine =
        "JOE      MmE2n2 4  4  3  5  4  4  3  4  5  36  4  3  6  4  4  4  3  5  4  37  73";
    lines.insert(lines.end(), 10, joeLine);
    lines.push_back(
        "ANN      FwB1d3 4  4  3  5  4  4  3  4  5  36  4  2  5  4  4  4  3  5  4  35  71");
    lines.insert(lines.end(), 10, joeLine);
    lines.push_back(
        "SUE      FpE3w4 6  4  3  5  4  4  3  4  5  38  8  3  5  4  4  4  3  5  7  43  81");
    lines.insert(lines.end(), 10, joeLine);
    lines.push_back(
        "BOB      MmE2n2 4  4  3  5  4  4  1  4  5  34  4  3  5  4  4  4  3  5  4  36  70");
    return crlfLines(lines);
}

// Excess strokes over the 33 rounds rank the holes: 12th +30, 10th +4, 18th +3, 1st +2,
// the twelve holes at par in the order the exchange sort leaves them, 11th -1, 7th -2.
// OUT 1188, IN 1224 and TOTAL 2412 strokes; par 3s 393 of 132, par 4s 1329 of 330,
// par 5s 690 of 132; normal in the 11 to 20 band 2260 over 31 rounds.
const std::string expectedTotalsReport = crlfLines({
    "                                  SAMPLE HEATH",
    "                              Totals for 33 Rounds",
    "                                for all players",
    "",
    "                         Double                            Double Triple",
    "Hole  Par  Avg  Handicap Eagles Eagles Birdies Pars Bogeys Bogeys Bogeys Others",
    "----  ---  ---  -------- ------ ------ ------- ---- ------ ------ ------ ------",
    "",
    "  1    4   4.06     4                           32            1       ",
    "  2    4   4.00     9                           33                    ",
    "  3    3   3.00    10                           33                    ",
    "  4    5   5.00    16                           33                    ",
    "  5    4   4.00     5                           33                    ",
    "  6    4   4.00     6                           33                    ",
    "  7    3   2.94    18              1            32                    ",
    "  8    4   4.00     7                           33                    ",
    "  9    5   5.00     8                           33                    ",
    "",
    "OUT   36  36.0",
    "    Best: 34" + bobText,
    "   Worst: 38" + sueText,
    "",
    " 10    4   4.12     2                           32                          1",
    " 11    3   2.97    17                      1    32                    ",
    " 12    5   5.91     1                            3    30              ",
    " 13    4   4.00    11                           33                    ",
    " 14    4   4.00    12                           33                    ",
    " 15    4   4.00    13                           33                    ",
    " 16    3   3.00    14                           33                    ",
    " 17    5   5.00    15                           33                    ",
    " 18    4   4.09     3                           32                   1",
    "",
    "IN    36  37.1",
    "    Best: 35" + annText,
    "   Worst: 43" + sueText,
    "",
    "",
    "TOTAL 72  73.1",
    "    Best: 70" + bobText,
    "   Worst: 81" + sueText,
    "",
    "",
    "Averages",
    "--------",
    "",
    "     Par 3s = 2.98, Par 4s = 4.03, Par 5s = 5.23",
    "",
    "",
    "                    |  Dry   | Normal |  Wet   | TOTAL",
    "     ---------------+--------+--------+--------+-------",
    "     Wind  0-10 kts |  71.0  |  ----  |  ----  |  71.0",
    "     Wind 11-20 kts |  ----  |  72.9  |  ----  |  72.9",
    "     Wind 21+ kts   |  ----  |  ----  |  81.0  |  81.0",
    "     ---------------+--------+--------+--------+-------",
    "              TOTAL |  71.0  |  72.9  |  81.0  |  73.1",
});

// BOB's 1 on the 7th is the only hole in one. JOE and SUE each have a hole over par, which leaves
// BOB and ANN for the second club; BOB's 70 stands before ANN's 71 although ANN comes first in the
// archive.
const std::string expectedHallOfFame = crlfLines({
    "                           SAMPLE HEATH Hall of Fame",
    "                                for all players",
    "",
    "",
    "                       * * *  The Hole-in-One Club  * * *",
    "     #7" + bobText,
    "",
    "                        ! ! !  The No Bogeys Club  ! ! !",
    "     70" + bobText,
    "     71" + annText,
    "",
});

TEST(Reports, AllPlayersRunWritesTheThreeReportsByteForByte) {
    ScratchDir dir;
    makeCourse();
    // There is no Heath.RES, so no round is offered for import and the players question is the
    // only one to answer.
    PtyRun run = runInPty(programPath("CARDBOOK"), {"Heath"}, dir.path.string(),
                          {{allPlayersQuestion, "y"}});
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;

    EXPECT_EQ(readWholeText("Heath.R"), expectedRoundsReport());
    EXPECT_EQ(readWholeText("Heath.s"), expectedTotalsReport);
    EXPECT_EQ(readWholeText("Heath.H"), expectedHallOfFame);
    // The reports take the spelling of the argument. Where file names are case-sensitive, a name
    // turned into capitals would have produced this second file.
    EXPECT_FALSE(std::filesystem::exists("HEATH.s"));
}

TEST(Reports, NoRoundPassingTheFilterWritesOnlyTheHallOfFame) {
    ScratchDir dir;
    makeCourse();
    // Must survive unchanged: with no round to print, the rounds report is not even emptied.
    writeWholeFile("Heath.R", std::string("an earlier run's rounds\r\n"));
    // Much longer than the new Hall of Fame, so a file overwritten without being cut to length
    // would still end in a run of x and fail the comparison.
    writeWholeFile("Heath.H", std::string(3000, 'x'));
    // The archive holds JOE, and names are compared with their case, so joe selects nothing.
    // NOBODY is not in it at all, and the empty line ends the list.
    PtyRun run = runInPty(programPath("CARDBOOK"), {"Heath"}, dir.path.string(),
                          {{allPlayersQuestion, "n"},
                           {namePrompt, "joe\r"},
                           {namePrompt, "NOBODY\r"},
                           {namePrompt, "\r"}});
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;

    ASSERT_GE(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[run.lines.size() - 2], "");
    EXPECT_EQ(run.lines.back(), "No statistics file generated");
    EXPECT_EQ(readWholeText("Heath.R"), "an earlier run's rounds\r\n");
    EXPECT_FALSE(std::filesystem::exists("Heath.s"));
    // The heading repeats the names as typed, joined by an ampersand, even though neither selected
    // a round.
    EXPECT_EQ(readWholeText("Heath.H"),
              crlfLines({
                  "                           SAMPLE HEATH Hall of Fame",
                  "                                for joe & NOBODY",
                  "",
                  "",
                  "              The Hall of Fame is still awaiting its first member!",
              }));
}

}  // namespace

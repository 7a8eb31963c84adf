// The figures of tarnwick players against an archive worked out by hand: golfers of 2, 3,
// 4, 5, 6, 19, 20 and 21 rounds, a hole over par + 5, ties for the best and the worst
// total, averages and indexes that fall on a half. Every figure of every player is
// compared, in all three formats, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/round_builders.h"
#include "tests/support/tarnwick_runs.h"

namespace {

// A round of Hill Downs (par 72) of total 72 + overPar: a stroke more (or less) on each
// hole in turn from the first, so that no hole comes near par + 5.
HoleScores scoresOver(int overPar) {
    HoleScores scores = standardPars();
    for (int stroke = 0; stroke < std::abs(overPar); ++stroke) {
        std::uint8_t& hole = scores[static_cast<std::size_t>(stroke % 18)];
        hole = static_cast<std::uint8_t>(overPar > 0 ? hole + 1 : hole - 1);
    }
    return scores;
}

struct Golfer {
    std::string name;
    std::uint16_t year;  // the rounds fall on the 1st, 2nd, ... of month of year
    std::uint8_t month;
    std::vector<HoleScores> rounds;
};

std::vector<HoleScores> roundsOver(const std::vector<int>& overPar) {
    std::vector<HoleScores> rounds;
    rounds.reserve(overPar.size());
    for (int over : overPar) {
        rounds.push_back(scoresOver(over));
    }
    return rounds;
}

// 13 on the par-4 first, par + 9, which counts as par + 5, and birdies on holes 2 to 4:
// a total of 78, but a differential of 5 - 3 = 2.
HoleScores holeOverParPlusFive() {
    return withHoles(standardPars(), {{1, 13}, {2, 3}, {3, 2}, {4, 4}});
}

std::vector<Golfer> golfers() {
    const std::vector<int> twenty = {3, -4, 0,  -6, 8,  -3, 11, -5, 1, -4,
                                     9, 2,  -3, 10, -5, 4,  7,  -4, 5, 6};
    std::vector<int> twentyOne = {-10};
    twentyOne.insert(twentyOne.end(), twenty.begin(), twenty.end());
    std::vector<HoleScores> six = roundsOver({6, 4, 0, 9, 7, 8});
    six[2] = holeOverParPlusFive();
    return {
        {"THREE", 1991, 3, roundsOver({4, 3, 6})},
        {"SIX", 1992, 4, six},
        {"NINETEEN", 1993, 5,
         roundsOver({10, 3, 15, 1, 8, 2, 19, 5, 12, 4, 17, 6, 9, 14, 8, 11, 16, 13, 18})},
        {"TWENTY", 1994, 6, roundsOver(twenty)},
        {"TWENTY1", 1995, 7, roundsOver(twentyOne)},
        {"TIES", 1996, 8, roundsOver({2, -2, 6, -2, 6})},
        {"TWO", 1997, 9, roundsOver({8, -1})},
        {"FOUR", 1998, 10, roundsOver({1, 2, 1, 1})},
    };
}

// The golfers' rounds in turns, the first round of each, then the second, ..., so that
// the names follow each other as in sessions of the game.
Bytes handWorkedArchive() {
    std::vector<StoredRound> stored;
    const std::vector<Golfer> all = golfers();
    for (std::size_t turn = 0; turn < 21; ++turn) {
        for (const Golfer& golfer : all) {
            if (turn >= golfer.rounds.size()) {
                continue;
            }
            StoredRound round;
            round.name = golfer.name;
            round.year = golfer.year;
            round.month = golfer.month;
            round.day = static_cast<std::uint8_t>(turn + 1);
            round.scores = golfer.rounds[turn];
            stored.push_back(round);
        }
    }
    return hillArchive(stored);
}

// Worked out by hand (dates: the round's number in its golfer's month):
//   TWENTY1   21 rounds, totals 72 - 10 and TWENTY's: 1534 / 21 = 73.05; best 62 (1st),
//             worst 83 (8th); the latest 20 are TWENTY's: -4.3, not the -5.1 with the 1st
//   TWENTY    20 rounds: 1440 + 32 = 1472 / 20 = 73.6; best 66 (4th), worst 83 (7th); the
//             lowest 8, -6 -5 -5 -4 -4 -4 -3 -3 = -34, / 8 = -4.25: -4.3
//   NINETEEN  19 rounds: 1368 + 191 = 1559 / 19 = 82.05; best 73 (4th), worst 91 (7th);
//             the lowest 7, 1 2 3 4 5 6 8 = 29, / 7 = 4.14: 4.1
//   SIX       6 rounds, 78 76 78 81 79 80 = 472 / 6 = 78.67; best 76 (2nd), worst 81
//             (4th); differentials 6 4 2 9 7 8 (the 13 counted as 9): (2 + 4) / 2 - 1 = 2.0
//   TIES      5 rounds, 74 70 78 70 78 = 370 / 5 = 74.0; best 70 (2nd, not 4th), worst 78
//             (3rd, not 5th); the lowest, -2: -2.0
//   FOUR      4 rounds, 73 74 73 73 = 293 / 4 = 73.25: 73.3; the lowest, 1, - 1: 0.0
//   THREE     3 rounds, 76 75 78 = 229 / 3 = 76.33; the lowest, 3, - 2: 1.0
//   TWO       2 rounds, 80 71 = 75.5; no index
struct Expected {
    std::string name;
    std::string rounds, average, best, bestDate, worst, worstDate, index;
};
const std::vector<Expected> expected = {
    {"TWENTY1", "21", "73.0", "62", "1995-07-01", "83", "1995-07-08", "-4.3"},
    {"TWENTY", "20", "73.6", "66", "1994-06-04", "83", "1994-06-07", "-4.3"},
    {"NINETEEN", "19", "82.1", "73", "1993-05-04", "91", "1993-05-07", "4.1"},
    {"SIX", "6", "78.7", "76", "1992-04-02", "81", "1992-04-04", "2.0"},
    {"TIES", "5", "74.0", "70", "1996-08-02", "78", "1996-08-03", "-2.0"},
    {"FOUR", "4", "73.3", "73", "1998-10-01", "74", "1998-10-02", "0.0"},
    {"THREE", "3", "76.3", "75", "1991-03-02", "78", "1991-03-03", "1.0"},
    {"TWO", "2", "75.5", "71", "1997-09-02", "80", "1997-09-01", ""},
};

TEST(PlayersFigures, EveryFigureOfAHandWorkedArchiveInJson) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", handWorkedArchive());
    CommandRun run = runTarnwick({"players", "HILL", "--format", "json"}, dir);
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(run.standardError, "");
    std::string json = "{\"course\":\"HILL\",\"course_title\":\"Hill Downs\",\"players\":[";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Expected& e = expected[i];
        json += i == 0 ? "\n" : ",\n";
        json += "{\"name\":\"" + e.name + "\",\"rounds\":" + e.rounds +
                ",\"average\":" + e.average + ",\"best_total\":" + e.best + ",\"best_date\":\"" +
                e.bestDate + "\",\"worst_total\":" + e.worst + ",\"worst_date\":\"" + e.worstDate +
                "\",\"index\":" + (e.index.empty() ? "null" : e.index) + "}";
    }
    json += "\n]}\n";
    EXPECT_EQ(run.standardOutput, json);
}

TEST(PlayersFigures, TheSameFiguresInCsvAndAsAnAlignedTable) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", handWorkedArchive());
    CommandRun csv = runTarnwick({"players", "HILL", "--format", "csv"}, dir);
    ASSERT_EQ(csv.exitStatus, 0) << csv.standardError;
    std::string rows = "name,rounds,average,best_total,best_date,worst_total,worst_date,index\r\n";
    for (const Expected& e : expected) {
        rows += e.name + "," + e.rounds + "," + e.average + "," + e.best + "," + e.bestDate + "," +
                e.worst + "," + e.worstDate + "," + e.index + "\r\n";
    }
    EXPECT_EQ(csv.standardOutput, rows);

    CommandRun text = runTarnwick({"players", "HILL"}, dir);
    ASSERT_EQ(text.exitStatus, 0) << text.standardError;
    EXPECT_EQ(text.standardOutput,
              "Player    Rounds  Average  Best  On          Worst  On          Index\n"
              "TWENTY1       21     73.0    62  1995-07-01     83  1995-07-08   -4.3\n"
              "TWENTY        20     73.6    66  1994-06-04     83  1994-06-07   -4.3\n"
              "NINETEEN      19     82.1    73  1993-05-04     91  1993-05-07    4.1\n"
              "SIX            6     78.7    76  1992-04-02     81  1992-04-04    2.0\n"
              "TIES           5     74.0    70  1996-08-02     78  1996-08-03   -2.0\n"
              "FOUR           4     73.3    73  1998-10-01     74  1998-10-02    0.0\n"
              "THREE          3     76.3    75  1991-03-02     78  1991-03-03    1.0\n"
              "TWO            2     75.5    71  1997-09-02     80  1997-09-01      -\n");
}

TEST(PlayersFigures, TheDatesChooseTheRoundsOfEveryFigure) {
    // TWENTY1 from its 2nd round on is TWENTY; TIES up to its 3rd round (the lowest, -2,
    // less 2); THREE on its 2nd day alone (both ends included).
    ScratchDir dir;
    writeWholeFile("HILL.REC", handWorkedArchive());
    struct Case {
        std::vector<std::string> words;
        std::string output;
    };
    const Case cases[] = {
        {{"-p", "twenty1", "--since", "1995-07-02"},
         "TWENTY1,20,73.6,66,1995-07-05,83,1995-07-08,-4.3\r\n"},
        {{"--player", "Ties", "--until", "1996-08-03"},
         "TIES,3,74.0,70,1996-08-02,78,1996-08-03,-4.0\r\n"},
        {{"-p", "THREE", "--since", "1991-03-02", "--until", "1991-03-02"},
         "THREE,1,75.0,75,1991-03-02,75,1991-03-02,\r\n"},
        {{"-p", "two", "-p", "FOUR", "-p", "Two"},
         "FOUR,4,73.3,73,1998-10-01,74,1998-10-02,0.0\r\nTWO,2,75.5,71,1997-09-02,80,1997-09-01,"
         "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.words));
        std::vector<std::string> arguments = {"players", "HILL", "--format", "csv"};
        arguments.insert(arguments.end(), c.words.begin(), c.words.end());
        CommandRun run = runTarnwick(arguments, dir);
        ASSERT_EQ(run.exitStatus, 0) << run.standardError;
        EXPECT_EQ(
            run.standardOutput,
            "name,rounds,average,best_total,best_date,worst_total,worst_date,index\r\n" + c.output);
    }
}

}  // namespace

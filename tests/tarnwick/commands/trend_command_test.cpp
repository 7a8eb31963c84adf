// tarnwick trend as a user runs it, on an archive worked by hand: each player's years and
// months with their rounds, averages, best totals and the index after the period's last
// round, the changes against the period before, a period of one round, two rounds of one
// player on a day, a hole over par + 5, a round off the calendar, players of equal rounds,
// the text, the CSV, and what it refuses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/tarnwick_runs.h"

namespace {

// A round of the day at par on every hole but the first, which takes the strokes given.
StoredRound roundOf(const std::string& name, std::uint16_t year, std::uint8_t month,
                    std::uint8_t day, std::uint8_t firstHole) {
    StoredRound round = storedRoundOf(name, year, month, day);
    round.scores[0] = firstHole;
    return round;
}

// On a course of par 72, ANN 76, 75 (1991), 78 (1992), 80 with 12 on the par-4 1st (counted
// as par + 5 in the index) and 70 on one day of 1993, then 90 in a month 13; CY and BOB
// one round each, CY first.
std::vector<StoredRound> handWorkedRounds() {
    return {roundOf("CY", 1991, 1, 1, 4),   roundOf("ANN", 1991, 5, 1, 8),
            roundOf("ANN", 1991, 6, 1, 7),  roundOf("BOB", 1992, 3, 1, 4),
            roundOf("ANN", 1992, 3, 1, 10), roundOf("ANN", 1993, 7, 4, 12),
            roundOf("ANN", 1993, 7, 4, 2),  roundOf("ANN", 1993, 13, 1, 22)};
}

nlohmann::json period(const std::string& player, const std::string& when, int rounds,
                      double average, int best, const nlohmann::json& index,
                      const nlohmann::json& averageChange, const nlohmann::json& indexChange) {
    return {{"player", player},
            {"period", when},
            {"rounds", rounds},
            {"average", average},
            {"best_total", best},
            {"index", index},
            {"average_change", averageChange},
            {"index_change", indexChange}};
}

nlohmann::json trendOf(const std::vector<std::string>& options, const ScratchDir& dir) {
    std::vector<std::string> arguments = {"trend", "HILL", "--format", "json"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    CommandRun run = runTarnwick(arguments, dir);
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    return run.exitStatus == 0 ? nlohmann::json::parse(run.standardOutput) : nlohmann::json();
}

const nlohmann::json null;

TEST(TrendCommand, EachPlayersYearsWithTheirFiguresAndTheChangesAgainstTheYearBefore) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive(handWorkedRounds()));
    const nlohmann::json document = trendOf({}, dir);
    EXPECT_EQ(document["course"], "HILL");
    EXPECT_EQ(document["course_title"], "Hill Downs");
    EXPECT_EQ(document["by"], "year");
    // The index after 1992: the lowest of the differentials 4, 3 and 6, less 2. After 1993,
    // of 4, 3, 6, 5 (the 12 counted as 9) and -2: -2. The round of month 13 is in no year.
    EXPECT_EQ(document["periods"],
              (nlohmann::json{period("ANN", "1991", 2, 75.5, 75, null, null, null),
                              period("ANN", "1992", 1, 78.0, 78, 1.0, 2.5, null),
                              period("ANN", "1993", 2, 75.0, 70, -2.0, -3.0, -3.0),
                              period("CY", "1991", 1, 72.0, 72, null, null, null),
                              period("BOB", "1992", 1, 72.0, 72, null, null, null)}));
    // The round off the calendar counts in the index of players, which takes every round.
    CommandRun players = runTarnwick({"players", "HILL", "-p", "ann", "--format", "json"}, dir);
    EXPECT_EQ(nlohmann::json::parse(players.standardOutput)["players"][0]["index"], -0.5);
}

TEST(TrendCommand, MonthsAndTheOptionsThatChooseTheRounds) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive(handWorkedRounds()));
    EXPECT_EQ(trendOf({"--by", "month", "-p", "ann"}, dir)["periods"],
              (nlohmann::json{period("ANN", "1991-05", 1, 76.0, 76, null, null, null),
                              period("ANN", "1991-06", 1, 75.0, 75, null, -1.0, null),
                              period("ANN", "1992-03", 1, 78.0, 78, 1.0, 3.0, null),
                              period("ANN", "1993-07", 2, 75.0, 70, -2.0, -3.0, -3.0)}));
    // The index is made of the rounds chosen: from 1992 on, ANN has 3 rounds in July 1993.
    EXPECT_EQ(
        trendOf({"-p", "ann", "--since", "1992-01-01", "--until", "1993-12-31"}, dir)["periods"],
        (nlohmann::json{period("ANN", "1992", 1, 78.0, 78, null, null, null),
                        period("ANN", "1993", 2, 75.0, 70, -4.0, -3.0, null)}));
    EXPECT_EQ(trendOf({"--last", "1"}, dir)["periods"], nlohmann::json::array());
}

TEST(TrendCommand, AYearTheArchiveComesBackToHasTheIndexAfterItsLastRoundInTheArchive) {
    // Differentials 4 and 3 in 1991, 6 in 1992, then 0 dated 1991 and 2 dated 1992.
    ScratchDir dir;
    writeWholeFile("HILL.REC",
                   hillArchive({roundOf("ANN", 1991, 5, 1, 8), roundOf("ANN", 1991, 6, 1, 7),
                                roundOf("ANN", 1992, 3, 1, 10), roundOf("ANN", 1991, 12, 1, 4),
                                roundOf("ANN", 1992, 4, 1, 6)}));
    // After the fourth round: 0 less 1; after the fifth, the lowest of five: 0.
    EXPECT_EQ(trendOf({}, dir)["periods"],
              (nlohmann::json{period("ANN", "1991", 3, 74.3, 72, -1.0, null, null),
                              period("ANN", "1992", 2, 76.0, 74, 0.0, 1.7, 1.0)}));
}

TEST(TrendCommand, TheTextShowsTheChangesWithASign) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive(handWorkedRounds()));
    CommandRun run = runTarnwick({"trend", "HILL", "-p", "ann", "-p", "cy"}, dir);
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(run.standardOutput,
              "Player    Period  Rounds  Average  Change  Best  Index  Change\n"
              "ANN       1991         2     75.5       -    75      -       -\n"
              "ANN       1992         1     78.0    +2.5    78    1.0       -\n"
              "ANN       1993         2     75.0    -3.0    70   -2.0    -3.0\n"
              "CY        1991         1     72.0       -    72      -       -\n");
}

TEST(TrendCommand, CsvHasTheJsonsKeysAndTheRefusalsAreOneLine) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive(handWorkedRounds()));
    CommandRun run = runTarnwick({"trend", "HILL", "--format", "csv", "-p", "cy"}, dir);
    EXPECT_EQ(run.standardOutput,
              "player,period,rounds,average,best_total,index,average_change,index_change\r\n"
              "CY,1991,1,72.0,72,,,\r\n");
    run = runTarnwick({"trend", "HILL", "--format", "csv", "--since", "2001-01-01"}, dir);
    EXPECT_EQ(run.standardOutput,
              "player,period,rounds,average,best_total,index,average_change,index_change\r\n");
    for (const auto& [words, message] :
         std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--by", "week"}, "trend: --by is year or month, not 'week'"},
             {{"-p", "zed"},
              "trend: HILL.REC holds no player named zed; tarnwick players HILL names them all"},
             {{"--format", "xml"}, "trend: --format is text, csv or json, not 'xml'"}}) {
        std::vector<std::string> arguments = {"trend", "HILL"};
        arguments.insert(arguments.end(), words.begin(), words.end());
        run = runTarnwick(arguments, dir);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.standardOutput, "");
        EXPECT_EQ(run.standardError, "tarnwick: " + message + "\n");
    }
}

}  // namespace

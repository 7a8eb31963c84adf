// tarnwick versus as a user runs it, on an archive worked by hand: the days two players
// shared, the first round of each on a day with two, won, tied and lost gross and net of the
// index before the day, days compared in gross only before a player has an index, the last
// days newest first, the chart's players when none is named, the text, the CSV, and what
// it refuses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/tarnwick_runs.h"

namespace {

StoredRound roundOf(const std::string& name, std::uint8_t day, int total) {
    StoredRound round = storedRoundOf(name, 1993, 7, day);
    round.scores[17] = static_cast<std::uint8_t>(round.scores[17] + total - 72);
    return round;
}

// July 1993 on a course of par 72: ANN and BOB on the 1st to the 5th (ANN twice on the
// 1st), CY on the 4th, BOB alone on the 6th.
std::vector<StoredRound> handWorkedRounds() {
    return {roundOf("ANN", 1, 76), roundOf("BOB", 1, 72), roundOf("ANN", 1, 70),
            roundOf("ANN", 2, 74), roundOf("BOB", 2, 74), roundOf("BOB", 3, 75),
            roundOf("ANN", 3, 80), roundOf("ANN", 4, 72), roundOf("BOB", 4, 78),
            roundOf("CY", 4, 72),  roundOf("ANN", 5, 78), roundOf("BOB", 5, 74),
            roundOf("BOB", 6, 70)};
}

nlohmann::json versusOf(const std::vector<std::string>& options, const ScratchDir& dir) {
    std::vector<std::string> arguments = {"versus", "HILL", "--format", "json"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    CommandRun run = runTarnwick(arguments, dir);
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    return run.exitStatus == 0 ? nlohmann::json::parse(run.standardOutput) : nlohmann::json();
}

nlohmann::json day(const char* date, int total, int opponentTotal) {
    return {{"date", date}, {"total", total}, {"opponent_total", opponentTotal}};
}

nlohmann::json pair(const char* player, const char* opponent, std::array<int, 8> counts,
                    nlohmann::json lastDays) {
    return {{"player", player},      {"opponent", opponent}, {"days", counts[0]},
            {"won", counts[1]},      {"tied", counts[2]},    {"lost", counts[3]},
            {"net_days", counts[4]}, {"net_won", counts[5]}, {"net_tied", counts[6]},
            {"net_lost", counts[7]}, {"last_days", lastDays}};
}

TEST(VersusCommand, EachPairsDaysWonTiedAndLostGrossAndNetWithTheLastDays) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive(handWorkedRounds()));
    const nlohmann::json document = versusOf({}, dir);
    EXPECT_EQ(document["course"], "HILL");
    EXPECT_EQ(document["course_title"], "Hill Downs");
    // Net from the 4th on, when both have three rounds before the day: ANN's index -3.0
    // against BOB's -2.0 (75 against 80), then -2.0 against -1.0 (80 against 75). ANN and
    // BOB have six rounds each, ANN's first earlier: ANN comes first.
    EXPECT_EQ(
        document["pairs"],
        (nlohmann::json{
            pair("ANN", "BOB", {5, 1, 1, 3, 2, 1, 0, 1},
                 {day("1993-07-05", 78, 74), day("1993-07-04", 72, 78), day("1993-07-03", 80, 75),
                  day("1993-07-02", 74, 74), day("1993-07-01", 76, 72)}),
            pair("ANN", "CY", {1, 0, 1, 0, 0, 0, 0, 0}, {day("1993-07-04", 72, 72)}),
            pair("BOB", "CY", {1, 0, 0, 1, 0, 0, 0, 0}, {day("1993-07-04", 78, 72)})}));
    // From the other side, and narrowed to days.
    EXPECT_EQ(versusOf({"-p", "bob", "-p", "ann", "--since", "1993-07-03"}, dir)["pairs"],
              (nlohmann::json{pair("BOB", "ANN", {3, 2, 0, 1, 0, 0, 0, 0},
                                   {day("1993-07-05", 74, 78), day("1993-07-04", 78, 72),
                                    day("1993-07-03", 75, 80)})}));
}

TEST(VersusCommand, WithoutPlayersNamedThePairsAreOfTheChartsPlayers) {
    // Seven players, the first with most rounds: the chart's six are the first six.
    std::vector<StoredRound> rounds;
    const char* names[] = {"P1", "P2", "P3", "P4", "P5", "P6", "P7"};
    for (int p = 0; p < 7; ++p) {
        for (int k = 0; k < 7 - p; ++k) {
            rounds.push_back(roundOf(names[p], static_cast<std::uint8_t>(k + 1), 72));
        }
    }
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive(rounds));
    const nlohmann::json document = versusOf({}, dir);
    ASSERT_EQ(document["pairs"].size(), 15u);
    EXPECT_EQ(document["pairs"][0]["player"], "P1");
    EXPECT_EQ(document["pairs"][0]["opponent"], "P2");
    EXPECT_EQ(document["pairs"][14]["player"], "P5");
    EXPECT_EQ(document["pairs"][14]["opponent"], "P6");
    // P6 and P7 met on the 1st only.
    EXPECT_EQ(versusOf({"-p", "p6", "-p", "p7"}, dir)["pairs"][0]["days"], 1);
    CommandRun run = runTarnwick({"chart", "HILL", "-o", "page.html"}, dir);
    EXPECT_NE(run.standardError.find("of 6 players"), std::string::npos) << run.standardError;
}

TEST(VersusCommand, TheChartsPlayersAfterMoreThanEightOthersAreReadOnceMore) {
    // Sixteen golfers of one round each come first; then ANN and BOB, with three days
    // together, have most rounds.
    std::vector<StoredRound> rounds;
    rounds.reserve(16 + 6);
    for (int k = 0; k < 16; ++k) {
        rounds.push_back(roundOf("N" + std::to_string(k), static_cast<std::uint8_t>(k + 1), 72));
    }
    for (std::uint8_t day = 20; day <= 22; ++day) {
        rounds.push_back(roundOf("ANN", day, 70 + day - 20));
        rounds.push_back(roundOf("BOB", day, 71));
    }
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive(rounds));
    const nlohmann::json pairs = versusOf({}, dir)["pairs"];
    ASSERT_EQ(pairs.size(), 15u);
    EXPECT_EQ(pairs[0], pair("ANN", "BOB", {3, 1, 1, 1, 0, 0, 0, 0},
                             {day("1993-07-22", 72, 71), day("1993-07-21", 71, 71),
                              day("1993-07-20", 70, 71)}));
    EXPECT_EQ(pairs[1]["opponent"], "N0");
    EXPECT_EQ(pairs[1]["days"], 0);
    EXPECT_EQ(pairs[14]["player"], "N2");
    EXPECT_EQ(pairs[14]["opponent"], "N3");
}

TEST(VersusCommand, TheTextIsATableThenTheLastDaysOfEachPair) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive(handWorkedRounds()));
    CommandRun run = runTarnwick({"versus", "HILL", "-p", "ann", "-p", "bob"}, dir);
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(run.standardOutput,
              "Player    Opponent  Days  Won-tied-lost  Net days  Net won-tied-lost\n"
              "ANN       BOB          5          1-1-3         2              1-0-1\n"
              "\n"
              "ANN against BOB, the last days: 1993-07-05 78-74, 1993-07-04 72-78,\n"
              "  1993-07-03 80-75, 1993-07-02 74-74, 1993-07-01 76-72\n");
    CommandRun csv =
        runTarnwick({"versus", "HILL", "-p", "cy", "-p", "bob", "--format", "csv"}, dir);
    EXPECT_EQ(csv.standardOutput,
              "player,opponent,days,won,tied,lost,net_days,net_won,net_tied,net_lost,last_days\r\n"
              "CY,BOB,1,1,0,0,0,0,0,0,1993-07-04 72-78\r\n");
}

TEST(VersusCommand, RefusesANameOfNoPlayerAndMoreThanEightPlayersInOneLine) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive(handWorkedRounds()));
    std::vector<std::string> nine = {"versus", "HILL"};
    for (const char* name : {"A", "B", "C", "D", "E", "F", "G", "H", "I"}) {
        nine.insert(nine.end(), {"-p", name});
    }
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"versus", "HILL", "-p", "ann", "-p", "zed"},
         "versus: HILL.REC holds no player named zed; tarnwick players HILL names them all"},
        {nine, "versus: at most eight players, not 9"},
        {{"versus", "HILL", "--format", "sqlite"},
         "versus: --format is text, csv or json, not 'sqlite'"},
    };
    for (const Case& c : cases) {
        CommandRun run = runTarnwick(c.arguments, dir);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.standardOutput, "");
        EXPECT_EQ(run.standardError, "tarnwick: " + c.message + "\n");
    }
    // A player whose rounds the options leave out has no pair, which a note says.
    CommandRun run =
        runTarnwick({"versus", "HILL", "-p", "ann", "-p", "cy", "--until", "1993-07-03"}, dir);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardOutput,
              "Player    Opponent  Days  Won-tied-lost  Net days  Net won-tied-lost\n");
    EXPECT_EQ(run.standardError,
              "tarnwick: HILL.REC holds no round of cy added on or before 3 July 1993\n");
}

}  // namespace

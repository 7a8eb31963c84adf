// tarnwick holes as a user runs it, on an archive worked by hand: every figure of each hole
// for all the players together and for each (one of two rounds, one of a single round), a
// score far under par and one over par + 5, the text with its marks, the CSV, and the
// players and days that choose the rounds.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/tarnwick_runs.h"

namespace {

// The player's round of a day of July 1993: par on every hole but those given.
StoredRound roundOf(const std::string& name, std::uint8_t day,
                    std::initializer_list<std::pair<int, std::uint8_t>> holes) {
    return withStrokes(storedRoundOf(name, 1993, 7, day), holes);
}

// On the pars 4 4 3 5 ...: ANN 2 and 9 on the 1st and 3rd (an eagle, 6 over the par of 3),
// then 5 and 2 (a bogey, a birdie); BOB 3, 6 and 1 on the 1st, 2nd and 4th (a birdie, a
// double bogey, and 4 under the par of 5, among CARDBOOK's others).
std::vector<StoredRound> handWorkedRounds() {
    return {roundOf("ANN", 1, {{1, 2}, {3, 9}}), roundOf("ANN", 2, {{1, 5}, {3, 2}}),
            roundOf("BOB", 3, {{1, 3}, {2, 6}, {4, 1}})};
}

// The figures of each hole, by player ("" for all together) and hole, without the two keys.
using HoleRows = std::map<std::pair<std::string, int>, nlohmann::json>;

HoleRows holeRows(const nlohmann::json& document) {
    HoleRows rows;
    for (nlohmann::json row : document["holes"]) {
        const std::string player = row["player"].is_null() ? "" : row["player"].get<std::string>();
        const int hole = row["hole"];
        row.erase("player");
        row.erase("hole");
        rows[{player, hole}] = row;
    }
    return rows;
}

nlohmann::json figures(int par, int rounds, double average, double toPar,
                       std::array<int, 5> classes) {
    return {{"par", par},
            {"rounds", rounds},
            {"average", average},
            {"average_to_par", toPar},
            {"eagles_or_better", classes[0]},
            {"birdies", classes[1]},
            {"pars", classes[2]},
            {"bogeys", classes[3]},
            {"double_bogeys_or_worse", classes[4]}};
}

nlohmann::json withoutRank(nlohmann::json row) {
    row.erase("difficulty_rank");
    return row;
}

TEST(HolesCommand, EveryFigureOfEachHoleForAllThePlayersTogetherAndForEach) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive(handWorkedRounds()));
    CommandRun run = runTarnwick({"holes", "HILL", "--format", "json"}, dir);
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    const nlohmann::json document = nlohmann::json::parse(run.standardOutput);
    EXPECT_EQ(document["course"], "HILL");
    EXPECT_EQ(document["course_title"], "Hill Downs");
    // All together first, then ANN (two rounds) and BOB (one), each hole 1 to 18.
    ASSERT_EQ(document["holes"].size(), 54u);
    EXPECT_TRUE(document["holes"][0]["player"].is_null());
    EXPECT_EQ(document["holes"][18]["player"], "ANN");
    EXPECT_EQ(document["holes"][36]["player"], "BOB");
    for (std::size_t k = 0; k < 54; ++k) {
        EXPECT_EQ(document["holes"][k]["hole"], k % 18 + 1);
    }
    HoleRows rows = holeRows(document);
    // 2, 5 and 3 on the par-4 1st: 10 / 3 strokes, -2 / 3 to par.
    EXPECT_EQ(withoutRank(rows[{"", 1}]), figures(4, 3, 3.33, -0.67, {1, 1, 0, 1, 0}));
    EXPECT_EQ(withoutRank(rows[{"", 2}]), figures(4, 3, 4.67, 0.67, {0, 0, 2, 0, 1}));
    // 9, 2 and 3 on the par-3 3rd: 6 over par is a double bogey or worse, counted in full.
    EXPECT_EQ(withoutRank(rows[{"", 3}]), figures(3, 3, 4.67, 1.67, {0, 1, 1, 0, 1}));
    // 5, 5 and 1 on the par-5 4th: 4 under par is an eagle or better.
    EXPECT_EQ(withoutRank(rows[{"", 4}]), figures(5, 3, 3.67, -1.33, {1, 0, 2, 0, 0}));
    EXPECT_EQ(withoutRank(rows[{"", 5}]), figures(4, 3, 4.0, 0.0, {0, 0, 3, 0, 0}));
    EXPECT_EQ(withoutRank(rows[{"ANN", 1}]), figures(4, 2, 3.5, -0.5, {1, 0, 0, 1, 0}));
    EXPECT_EQ(withoutRank(rows[{"ANN", 3}]), figures(3, 2, 5.5, 2.5, {0, 1, 0, 0, 1}));
    EXPECT_EQ(withoutRank(rows[{"ANN", 4}]), figures(5, 2, 5.0, 0.0, {0, 0, 2, 0, 0}));
    EXPECT_EQ(withoutRank(rows[{"BOB", 2}]), figures(4, 1, 6.0, 2.0, {0, 0, 0, 0, 1}));
    EXPECT_EQ(withoutRank(rows[{"BOB", 4}]), figures(5, 1, 1.0, -4.0, {1, 0, 0, 0, 0}));
    // The ranks: the costliest hole over par first, the cheapest last.
    struct Rank {
        std::string player;
        int hole;
        int rank;
    };
    for (const Rank& r :
         {Rank{"", 3, 1}, Rank{"", 2, 2}, Rank{"", 1, 17}, Rank{"", 4, 18}, Rank{"ANN", 3, 1},
          Rank{"ANN", 1, 18}, Rank{"BOB", 2, 1}, Rank{"BOB", 1, 17}, Rank{"BOB", 4, 18}}) {
        const nlohmann::json& row = rows[std::make_pair(r.player, r.hole)];
        EXPECT_EQ(row["difficulty_rank"], r.rank) << r.player << r.hole;
    }
    for (const std::string player : {"", "ANN", "BOB"}) {
        std::vector<int> ranks;
        for (int h = 1; h <= 18; ++h) {
            ranks.push_back(rows[std::make_pair(player, h)]["difficulty_rank"]);
        }
        std::sort(ranks.begin(), ranks.end());
        for (int k = 0; k < 18; ++k) {
            EXPECT_EQ(ranks[static_cast<std::size_t>(k)], k + 1) << player;
        }
    }
}

// The holes of one block of the text: its heading, the columns' line and 18 holes.
constexpr std::size_t blockLines = 20;

TEST(HolesCommand, TheTextShowsSharesInPerCentAndMarksEachPlayersThreeHardestHoles) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive(handWorkedRounds()));
    // One player: all together are that player, shown once.
    CommandRun run = runTarnwick({"holes", "HILL", "-p", "ann"}, dir);
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    std::vector<std::string> lines = textLines(run.standardOutput);
    ASSERT_EQ(lines.size(), blockLines + 4);
    EXPECT_EQ(lines[0], "ANN, 2 rounds");
    EXPECT_EQ(lines[1],
              "Hole  Par  Average  To par  Eagle%  Birdie%   Par%  Bogey%  Double%  Rank");
    EXPECT_EQ(lines[2],
              "   1    4     3.50   -0.50    50.0      0.0    0.0    50.0      0.0    18");
    EXPECT_EQ(lines[4],
              "   3    3     5.50   +2.50     0.0     50.0    0.0     0.0     50.0     1  *");
    EXPECT_EQ(lines[5].substr(0, 67),
              "   4    5     5.00    0.00     0.0      0.0  100.0     0.0      0.0");
    EXPECT_EQ(lines[20], "");
    EXPECT_TRUE(lines[23].ends_with("* the three hardest.")) << lines[23];

    run = runTarnwick({"holes", "HILL"}, dir);
    lines = textLines(run.standardOutput);
    ASSERT_EQ(lines.size(), 3 * (blockLines + 1) + 3);
    EXPECT_EQ(lines[0], "All players, 3 rounds");
    EXPECT_EQ(lines[blockLines + 1], "ANN, 2 rounds");
    EXPECT_EQ(lines[2 * (blockLines + 1)], "BOB, 1 round");
    // Three holes marked in each block: the ranks 1 to 3.
    for (std::size_t block = 0; block < 3; ++block) {
        int marked = 0;
        for (std::size_t k = block * (blockLines + 1) + 2; k < (block + 1) * (blockLines + 1) - 1;
             ++k) {
            const bool mark = lines[k].ends_with("*");
            marked += mark ? 1 : 0;
            std::istringstream words(lines[k]);
            std::vector<std::string> cells{std::istream_iterator<std::string>(words), {}};
            ASSERT_GE(cells.size(), 10u) << lines[k];
            const int rank = std::stoi(cells[9]);
            EXPECT_EQ(mark, rank <= 3) << lines[k];
        }
        EXPECT_EQ(marked, 3);
    }
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 80u) << line;
    }
}

TEST(HolesCommand, CsvHasTheJsonsKeysAndNoPlayerForAllTogether) {
    ScratchDir dir;
    std::vector<StoredRound> rounds = handWorkedRounds();
    rounds[2].name = "+BOB";
    writeWholeFile("HILL.REC", hillArchive(rounds));
    CommandRun run =
        runTarnwick({"holes", "HILL", "--format", "csv", "--since", "1993-07-03"}, dir);
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    std::vector<CsvRecord> records = readCsv(run.standardOutput);
    ASSERT_EQ(records.size(), 37u);
    EXPECT_EQ(records[0], (CsvRecord{"player", "hole", "par", "rounds", "average", "average_to_par",
                                     "eagles_or_better", "birdies", "pars", "bogeys",
                                     "double_bogeys_or_worse", "difficulty_rank"}));
    EXPECT_EQ(records[2],
              (CsvRecord{"", "2", "4", "1", "6.00", "2.00", "0", "0", "0", "0", "1", "1"}));
    EXPECT_EQ(records[20][0], "'+BOB");
}

TEST(HolesCommand, RoundsThatLeaveNoneHaveNoFiguresAndAPlayerLeftOutHasNoHoles) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive(handWorkedRounds()));
    CommandRun run =
        runTarnwick({"holes", "HILL", "--since", "2001-01-01", "--format", "json"}, dir);
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    nlohmann::json document = nlohmann::json::parse(run.standardOutput);
    ASSERT_EQ(document["holes"].size(), 18u);
    EXPECT_EQ(document["holes"][0]["rounds"], 0);
    EXPECT_TRUE(document["holes"][0]["average"].is_null());
    EXPECT_TRUE(document["holes"][0]["difficulty_rank"].is_null());
    // A player whose rounds the options leave out has no holes, which a note says.
    run = runTarnwick(
        {"holes", "HILL", "-p", "ann", "-p", "bob", "--until", "1993-07-02", "--format", "json"},
        dir);
    ASSERT_EQ(run.exitStatus, 0);
    document = nlohmann::json::parse(run.standardOutput);
    ASSERT_EQ(document["holes"].size(), 36u);
    EXPECT_EQ(document["holes"][18]["player"], "ANN");
    EXPECT_EQ(run.standardError,
              "tarnwick: HILL.REC holds no round of bob added on or before 2 July 1993\n");
}

}  // namespace

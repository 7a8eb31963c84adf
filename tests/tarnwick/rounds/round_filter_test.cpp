// The common options that choose rounds, --since, --until (both days included), --last
// and -p, mean the same rounds in every subcommand that takes them, keep each round's
// number, and are refused alike when they do not hold.
#include <gtest/gtest.h>

#include "tests/support/tarnwick_runs.h"

namespace {

using Numbers = std::vector<std::size_t>;

// Two players' rounds in the order they were added; the fifth has a month CARDBOOK never
// stores, which sorts after December.
std::vector<StoredRound> datedRounds() {
    return {{.name = "ANN", .month = 12, .day = 31, .year = 1992},
            {.name = "BOB", .month = 7, .day = 3, .year = 1993},
            {.name = "ANN", .month = 7, .day = 4, .year = 1993},
            {.name = "BOB", .month = 7, .day = 4, .year = 1993},
            {.name = "ANN", .month = 13, .day = 2, .year = 1993},
            {.name = "Ann", .month = 1, .day = 2, .year = 1994}};
}

TEST(RoundFilter, TheSameOptionsChooseTheSameRoundsInEverySubcommand) {
    struct Case {
        std::vector<std::string> options;
        Numbers rounds;
    };
    const Case cases[] = {
        {{}, {1, 2, 3, 4, 5, 6}},
        {{"--since", "1993-07-04"}, {3, 4, 5, 6}},
        {{"--until", "1993-07-04"}, {1, 2, 3, 4}},
        {{"--since", "1993-07-04", "--until", "1993-07-04"}, {3, 4}},
        {{"--until", "1993-12-31"}, {1, 2, 3, 4}},
        {{"--last", "2"}, {5, 6}},
        {{"--last", "9"}, {1, 2, 3, 4, 5, 6}},
        {{"-p", "ann", "--last", "2"}, {5, 6}},
        {{"--player", "bob", "--last", "1"}, {4}},
        {{"-p", "ANN", "--until", "1993-12-31", "--last", "1"}, {3}},
        {{"-p", "bob", "-p", "Ann", "--since", "1993-07-04"}, {3, 4, 5, 6}},
    };
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive(datedRounds()));
    for (const Case& c : cases) {
        for (const std::string& subcommand : subcommandsChoosingRounds()) {
            SCOPED_TRACE(subcommand + " " + testing::PrintToString(c.options));
            ChosenRounds chosen = roundsChosenBy(subcommand, c.options, dir);
            ASSERT_EQ(chosen.exitStatus, 0) << chosen.said;
            EXPECT_EQ(chosen.count, c.rounds.size());
            if (showsRoundNumbers(subcommand)) {
                EXPECT_EQ(chosen.numbers, c.rounds);
            }
        }
    }
}

// Options that choose no round, of every player or of a player named, are no error: each
// subcommand gives its result without those rounds (the chart writes no page when none is
// left) with exit status 0, and one line says why: for a player named, the same line in
// every subcommand; without one, the chart's own. --quiet drops the line.
TEST(RoundFilter, OptionsThatChooseNoRoundGiveTheEmptyResultAndOneLineSaysWhy) {
    struct Case {
        std::vector<std::string> options;
        Numbers rounds;
        std::string why;       // said by every subcommand
        std::string chartWhy;  // said by the chart alone, when it writes no page
    };
    const Case cases[] = {
        {{"--since", "1994-01-03"},
         {},
         "",
         "HILL.REC holds no round added on or after 3 January 1994; nothing is written"},
        {{"--until", "1992-12-30"},
         {},
         "",
         "HILL.REC holds no round added on or before 30 December 1992; nothing is written"},
        {{"--since", "1993-07-05", "--until", "1993-12-31"},
         {},
         "",
         "HILL.REC holds no round added from 5 July 1993 to 31 December 1993; nothing is written"},
        {{"--last", "0"}, {}, "", "HILL.REC holds no round; nothing is written"},
        {{"-p", "bob", "--since", "1993-07-05"},
         {},
         "HILL.REC holds no round of bob added on or after 5 July 1993",
         ""},
        {{"-p", "ANN", "-p", "bob", "--since", "1993-07-05"},
         {5, 6},
         "HILL.REC holds no round of bob added on or after 5 July 1993",
         ""},
        {{"-p", "bob", "-p", "ann", "--last", "1"},
         {6},
         "HILL.REC holds no round of bob among the last 1",
         ""},
        {{"-q", "-p", "bob", "--since", "1993-07-05"}, {}, "", ""},
    };
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive(datedRounds()));
    for (const Case& c : cases) {
        for (const std::string& subcommand : subcommandsChoosingRounds()) {
            SCOPED_TRACE(subcommand + " " + testing::PrintToString(c.options));
            std::filesystem::remove("page.html");
            ChosenRounds chosen = roundsChosenBy(subcommand, c.options, dir);
            ASSERT_EQ(chosen.exitStatus, 0) << chosen.said;
            EXPECT_EQ(chosen.count, c.rounds.size());
            if (showsRoundNumbers(subcommand)) {
                EXPECT_EQ(chosen.numbers, c.rounds);
            }
            std::string said;
            if (!c.why.empty()) {
                said += "tarnwick: " + c.why + "\n";
            }
            if (subcommand == "chart" && c.rounds.empty()) {
                EXPECT_FALSE(std::filesystem::exists("page.html"));
                said += c.chartWhy.empty() ? "" : "tarnwick: " + c.chartWhy + "\n";
            }
            if (subcommand == "chart" && !c.rounds.empty()) {
                const std::size_t wrote = chosen.said.find("Wrote page.html: ");
                ASSERT_NE(wrote, std::string::npos) << chosen.said;
                chosen.said.erase(wrote);
            }
            EXPECT_EQ(chosen.said, said);
        }
    }
}

TEST(RoundFilter, OptionsThatDoNotHoldAreRefusedAlikeBeforeTheArchiveIsRead) {
    struct Case {
        std::vector<std::string> options;
        std::string reason;
    };
    const Case cases[] = {
        {{"--since", "1993-02-30"}, "--since takes a day as YYYY-MM-DD, not '1993-02-30'"},
        {{"--until", "4/7/1993"}, "--until takes a day as YYYY-MM-DD, not '4/7/1993'"},
        {{"--since", "1994-01-01", "--until", "1993-01-01"},
         "--since 1994-01-01 lies after --until 1993-01-01"},
        {{"--last", "x"}, "--last takes a whole number, not 'x'"},
        {{"--last", "-1"}, "--last takes a whole number, not '-1'"},
    };
    for (const Case& c : cases) {
        for (const std::string& subcommand : subcommandsChoosingRounds()) {
            SCOPED_TRACE(subcommand + " " + testing::PrintToString(c.options));
            ScratchDir dir;  // no archive: the options are refused first
            ChosenRounds chosen = roundsChosenBy(subcommand, c.options, dir);
            EXPECT_EQ(chosen.exitStatus, 1);
            EXPECT_EQ(chosen.said, "tarnwick: " + subcommand + ": " + c.reason + "\n");
        }
    }
}

}  // namespace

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
        // A year or a month is its first day in --since and its last in --until.
        {{"--since", "1993"}, {2, 3, 4, 5, 6}},
        {{"--until", "1993"}, {1, 2, 3, 4}},
        {{"--until", "1992"}, {1}},
        {{"--since", "1993-07", "--until", "1993-07"}, {2, 3, 4}},
        {{"--since", "1993-08"}, {5, 6}},
        {{"--until", "1993-06"}, {1}},
        {{"--since", "1994-01"}, {6}},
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
    const std::string day = " takes a day as YYYY-MM-DD (or a month YYYY-MM, a year YYYY), not ";
    const Case cases[] = {
        {{"--since", "1993-02-32"}, "--since" + day + "'1993-02-32'"},
        {{"--since", "1993-13-01"}, "--since" + day + "'1993-13-01'"},
        {{"--since", "1993-13"}, "--since" + day + "'1993-13'"},
        {{"--since", "1993-7"}, "--since" + day + "'1993-7'"},
        {{"--since", "199"}, "--since" + day + "'199'"},
        {{"--since", "01993-01-01"}, "--since" + day + "'01993-01-01'"},
        {{"--until", "65536-01-01"}, "--until" + day + "'65536-01-01'"},
        {{"--until", "4/7/1993"}, "--until" + day + "'4/7/1993'"},
        // An empty value is no day and no number, not the option left out.
        {{"--since", ""}, "--since" + day + "''"},
        {{"--until", ""}, "--until" + day + "''"},
        {{"--last", ""}, "--last takes a whole number, not ''"},
        {{"--since", "1994-01-01", "--until", "1993-01-01"},
         "--since 1994-01-01 lies after --until 1993-01-01"},
        {{"--since", "1994", "--until", "1993"}, "--since 1994 lies after --until 1993"},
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

// Every day the export writes is a day the options take: a round's date as the export
// gives it, named as both --since and --until, chooses that round alone, whatever year a
// record holds (one of four digits or five, up to 65535) and whatever day of the month
// (CARDBOOK's dates are checked only to lie in 1 to 31).
TEST(RoundFilter, EveryDayTheExportWritesChoosesItsRoundInTheOptions) {
    const std::vector<StoredRound> rounds = {
        {.month = 1, .day = 1, .year = 0},     {.month = 12, .day = 31, .year = 999},
        {.month = 2, .day = 31, .year = 1993}, {.month = 7, .day = 4, .year = 9999},
        {.month = 7, .day = 4, .year = 10000}, {.month = 7, .day = 4, .year = 65535}};
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive(rounds));
    CommandRun exported = runTarnwick({"export", "HILL"}, dir);
    ASSERT_EQ(exported.exitStatus, 0) << exported.standardError;
    std::vector<CsvRecord> records = readCsv(exported.standardOutput);
    const CsvRecord& names = records.at(0);
    const auto dateColumn =
        static_cast<std::size_t>(std::find(names.begin(), names.end(), "date") - names.begin());
    ASSERT_EQ(records.size(), rounds.size() + 1);
    for (std::size_t k = 1; k < records.size(); ++k) {
        const std::string day = records[k].at(dateColumn);
        SCOPED_TRACE(day);
        for (const std::string& subcommand : subcommandsChoosingRounds()) {
            SCOPED_TRACE(subcommand);
            ChosenRounds chosen = roundsChosenBy(subcommand, {"--since", day, "--until", day}, dir);
            ASSERT_EQ(chosen.exitStatus, 0) << chosen.said;
            EXPECT_EQ(chosen.count, 1U);
            if (showsRoundNumbers(subcommand)) {
                EXPECT_EQ(chosen.numbers, Numbers{k});
            }
        }
    }
    EXPECT_EQ(records[6].at(dateColumn), "65535-07-04");
    EXPECT_EQ(records[1].at(dateColumn), "0000-01-01");
}

}  // namespace

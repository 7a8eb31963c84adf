// tarnwick players as a user runs it: one entry per name as stored, the most rounds first
// and the earlier first on equal counts, the game's text in each format, a date off the
// calendar, an archive without rounds, the help, and every refusal with its one line, its
// code and nothing on standard output.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/csv_reader.h"
#include "tests/support/tarnwick_runs.h"

namespace {

// The player's round of a day of July 1993, overPar strokes over par on the first hole.
StoredRound roundOverPar(const std::string& name, std::uint8_t day, std::uint8_t overPar = 0) {
    StoredRound round = storedRoundOf(name, 1993, 7, day);
    round.scores[0] = static_cast<std::uint8_t>(round.scores[0] + overPar);
    return round;
}

TEST(PlayersCommand, OneEntryPerStoredNameMostRoundsFirstTheEarlierOnEqualCounts) {
    // "Ann" and "ANN" are two names, as CARDBOOK keeps them apart.
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive({roundOverPar("ZED", 1), roundOverPar("Ann", 2),
                                            roundOverPar("BOB", 3), roundOverPar("ANN", 4),
                                            roundOverPar("BOB", 5), roundOverPar("Ann", 6)}));
    CommandRun run = runTarnwick({"players", "hill", "--format", "json"}, dir);
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    nlohmann::json document = nlohmann::json::parse(run.standardOutput);
    std::vector<std::string> names;
    for (const nlohmann::json& player : document["players"]) {
        names.push_back(player["name"].get<std::string>() + "=" +
                        std::to_string(player["rounds"].get<int>()));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Ann=2", "BOB=2", "ZED=1", "ANN=1"}));
    EXPECT_EQ(document["course"], "HILL");
    EXPECT_EQ(document["course_title"], "Hill Downs");
    // A typed name takes every stored name that matches it, letter case aside.
    run = runTarnwick({"players", "HILL", "-p", "ann", "--format", "csv"}, dir);
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    std::vector<CsvRecord> rows = readCsv(run.standardOutput);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1][0], "Ann");
    EXPECT_EQ(rows[2][0], "ANN");
}

TEST(PlayersCommand, TheGamesTextAndDatesOffTheCalendarInEachFormat) {
    // A name in code page 437 with a comma, a title with a quotation mark, and a best round
    // in month 13.
    ScratchDir dir;
    StoredRound odd = roundOverPar("R\x82, JO", 1);
    odd.month = 13;
    writeWholeFile("HILL.REC", recordsFileBytes("The \"Downs\"", standardPars(),
                                                {odd, roundOverPar("R\x82, JO", 2, 3)}));
    CommandRun csv = runTarnwick({"players", "HILL", "--format", "csv"}, dir);
    EXPECT_EQ(csv.standardOutput,
              "name,rounds,average,best_total,best_date,worst_total,worst_date,index\r\n"
              "\"R\xC3\xA9, JO\",2,73.5,72,,75,1993-07-02,\r\n");
    CommandRun json = runTarnwick({"players", "HILL", "--format", "json"}, dir);
    EXPECT_EQ(json.standardOutput,
              "{\"course\":\"HILL\",\"course_title\":\"The \\\"Downs\\\"\",\"players\":[\n"
              "{\"name\":\"R\xC3\xA9, JO\",\"rounds\":2,\"average\":73.5,\"best_total\":72,"
              "\"best_date\":null,\"worst_total\":75,\"worst_date\":\"1993-07-02\",\"index\":null}"
              "\n]}\n");
    CommandRun text = runTarnwick({"players", "HILL"}, dir);
    EXPECT_EQ(text.standardOutput,
              "Player    Rounds  Average  Best  On          Worst  On          Index\n"
              "R\xC3\xA9, JO         2     73.5    72  1993-13-01     75  1993-07-02      -\n");
}

// A course whose file name is not UTF-8 (a name from DOS, in code page 437) is named as
// the export names it, in UTF-8.
TEST(PlayersCommand, TheCourseIsNamedAsTheExportNamesIt) {
    ScratchDir dir;
    writeWholeFile("GR\x9AN.REC", hillArchive({roundOverPar("ANN", 1)}));
    CommandRun players = runTarnwick({"players", "GR\x9AN", "--format", "json"}, dir);
    ASSERT_EQ(players.exitStatus, 0) << players.standardError;
    CommandRun exported = runTarnwick({"export", "GR\x9AN", "--format", "json"}, dir);
    ASSERT_EQ(exported.exitStatus, 0) << exported.standardError;
    EXPECT_EQ(nlohmann::json::parse(players.standardOutput)["course"], "GR\xC3\x9CN");
    EXPECT_EQ(nlohmann::json::parse(exported.standardOutput)["course"], "GR\xC3\x9CN");
}

TEST(PlayersCommand, AnArchiveWithoutRoundsHasNoPlayers) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive({}));
    EXPECT_EQ(runTarnwick({"players", "HILL", "--format", "json"}, dir).standardOutput,
              "{\"course\":\"HILL\",\"course_title\":\"Hill Downs\",\"players\":[]}\n");
    EXPECT_EQ(runTarnwick({"players", "HILL", "--format", "csv"}, dir).standardOutput,
              "name,rounds,average,best_total,best_date,worst_total,worst_date,index\r\n");
    // Dates that leave no round out of an archive with rounds: no players either.
    writeWholeFile("HILL.REC", hillArchive());
    CommandRun run = runTarnwick({"players", "HILL", "--since", "2001-01-01"}, dir);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardOutput,
              "Player    Rounds  Average  Best  On          Worst  On          Index\n");
}

TEST(PlayersCommand, TheHelpNamesEveryOptionAndSaysTheIndexIsNoOfficialHandicap) {
    ScratchDir dir;
    CommandRun run = runTarnwick({"players", "--help"}, dir);
    EXPECT_EQ(run.exitStatus, 0);
    for (const char* word : {"COURSE", "--player", "--since", "--until", "--format",
                             "not an official handicap", "par + 5"}) {
        EXPECT_NE(run.standardOutput.find(word), std::string::npos) << word;
    }
    EXPECT_NE(runTarnwick({"--help"}, dir).standardOutput.find("players"), std::string::npos);
}

TEST(PlayersCommand, WhatItCannotTakeIsRefusedInOneLineAndNothingIsWritten) {
    struct Case {
        std::vector<std::string> words;
        int code;
        std::string message;
    };
    const Bytes whole = hillArchive();
    const std::vector<Case> cases = {
        {{"--format", "xml"}, 1, "players: --format is text, csv or json, not 'xml'"},
        {{"-p", "ALEXANDRA"}, 1, "players: a player's name has 1 to 8 characters, not 'ALEXANDRA'"},
        {{"-p", ""}, 1, "players: a player's name has 1 to 8 characters, not ''"},
        {{"--since", "1993-02-32"},
         1,
         "players: --since takes a day as YYYY-MM-DD (or a month YYYY-MM, a year YYYY), not "
         "'1993-02-32'"},
        {{"--until", "7/4/1993"},
         1,
         "players: --until takes a day as YYYY-MM-DD (or a month YYYY-MM, a year YYYY), not "
         "'7/4/1993'"},
        {{"--since", "1994-01-01", "--until", "1993-01-01"},
         1,
         "players: --since 1994-01-01 lies after --until 1993-01-01"},
        {{"-p", "joe", "-p", "ZED"}, 1, "players: HILL.REC holds no player named ZED"},
        {{"--colour", "red"}, 1, "players: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.words));
        ScratchDir dir;
        writeWholeFile("HILL.REC", whole);
        std::vector<std::string> arguments = {"players", "HILL"};
        arguments.insert(arguments.end(), c.words.begin(), c.words.end());
        CommandRun run = runTarnwick(arguments, dir);
        EXPECT_EQ(run.exitStatus, c.code);
        EXPECT_EQ(run.standardOutput, "");
        EXPECT_NE(run.standardError.find("tarnwick: " + c.message), std::string::npos)
            << run.standardError;
        EXPECT_EQ(std::count(run.standardError.begin(), run.standardError.end(), '\n'), 1)
            << run.standardError;
        EXPECT_EQ(readWholeFile("HILL.REC"), whole);
    }
}

TEST(PlayersCommand, AnArchiveThatIsNotWholeIsRefusedBeforeAnythingIsWritten) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", cutShort(hillArchive(), 20));
    CommandRun run = runTarnwick({"players", "HILL"}, dir);
    EXPECT_EQ(run.exitStatus, 200);
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_NE(run.standardError.find("incomplete round record at offset 114 (17 of 37 bytes)"),
              std::string::npos)
        << run.standardError;
    run = runTarnwick({"players", "MEADOW"}, dir);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.standardError, "tarnwick: no records file MEADOW.REC for the course MEADOW\n");
}

}  // namespace

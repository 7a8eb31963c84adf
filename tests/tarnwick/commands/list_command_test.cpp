// tarnwick list end to end: the table of a known archive line for line, the player filter
// without regard to case, the last N rounds, the ids of the whole archive whatever the
// options, codes without a word, names in code page 437, an archive that ends in an
// incomplete record, and a directory named in place of a course.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/tarnwick_runs.h"

namespace {

using Lines = std::vector<std::string>;

const std::string header =
    "#  Date        Player     OUT    IN  Total  To par  Tee     Condition  Wind";
const std::string joeLine =
    "1  1993-07-04  JOE         36    36     72       E  Mens    Normal     W 5";
const std::string annLine =
    "2  1992-03-01  ANN         45    45     90     +18  Womens  Wet        W 25";
const std::string bobLine =
    "3  1999-12-31  BOB         27    27     54     -18  Pro     Dry        E 11";

struct ListRun : testing::Test {
    ScratchDir dir;
    void SetUp() override { writeWholeFile("HILL.REC", hillArchive()); }
};

TEST_F(ListRun, ListsEveryRoundUnderAHeaderInAlignedColumns) {
    CommandRun run = runTarnwick({"list", "HILL"}, dir);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(textLines(run.standardOutput), (Lines{header, joeLine, annLine, bobLine}));
    EXPECT_EQ(run.standardError, "");
}

TEST_F(ListRun, SelectsPlayersWithoutRegardToCaseAndKeepsTheRoundNumbers) {
    struct Case {
        std::vector<std::string> options;
        Lines lines;
    };
    const Case cases[] = {
        {{"--player", "ann"}, {header, annLine}},
        {{"--player", "Bob"}, {header, bobLine}},
        {{"--player", "ann", "--since", "2030-01-01"}, {header}},
        {{"--last", "2"}, {header, annLine, bobLine}},
        {{"--last", "0"}, {header}},
        {{"--last", "9"}, {header, joeLine, annLine, bobLine}},
        {{"--player", "joe", "--last", "1"}, {header, joeLine}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"list", "hill"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        CommandRun run = runTarnwick(arguments, dir);
        SCOPED_TRACE(testing::PrintToString(c.options));
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(textLines(run.standardOutput), c.lines);
    }
}

TEST_F(ListRun, IdsAddAColumnOfEachRoundsIdAfterTheWind) {
    CommandRun run = runTarnwick({"list", "HILL", "--ids"}, dir);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(textLines(run.standardOutput),
              (Lines{header + "    Id", joeLine + "     19930704rhgrn",
                     annLine + "    19920301bfhsp", bobLine + "    19991231jktng"}));
    EXPECT_EQ(run.standardError, "");
}

// The number and id of each round that list --ids shows, as "number id".
Lines numbersAndIdsListed(const std::vector<std::string>& options, const ScratchDir& dir) {
    std::vector<std::string> arguments = {"list", "HILL", "--ids"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    CommandRun run = runTarnwick(arguments, dir);
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    Lines lines = textLines(run.standardOutput);
    Lines listed;
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        const std::size_t start = line.find_first_not_of(' ');
        listed.push_back(line.substr(start, line.find(' ', start) - start) + " " +
                         line.substr(line.rfind(' ') + 1));
    }
    return listed;
}

// The same from the export's columns.
Lines numbersAndIdsExported(const std::vector<std::string>& options, const ScratchDir& dir) {
    std::vector<std::string> arguments = {"export", "HILL"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    CommandRun run = runTarnwick(arguments, dir);
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    std::vector<CsvRecord> records = readCsv(run.standardOutput);
    const CsvRecord& names = records.at(0);
    const auto column = [&](const std::string& name) {
        return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) -
                                        names.begin());
    };
    Lines exported;
    for (std::size_t k = 1; k < records.size(); ++k) {
        exported.push_back(records[k].at(column("number")) + " " +
                           records[k].at(column("round_id")));
    }
    return exported;
}

// An id belongs to the whole archive: the options choose which rounds are listed, never
// what their ids are, so that twins keep their places (-2, -3) when the earlier ones are
// left out, and every id is the one the export gives the round.
TEST(ListCommand, TheIdsShownAreThoseOfTheWholeArchiveWhateverTheOptionsChoose) {
    ScratchDir dir;
    std::vector<StoredRound> rounds = hillRounds();
    rounds.push_back(rounds[0]);  // JOE's round again
    rounds.push_back(rounds[1]);  // ANN's
    rounds.push_back(rounds[0]);  // and JOE's once more
    writeWholeFile("HILL.REC", hillArchive(rounds));
    const std::string joe1 = "1 19930704rhgrn";
    const std::string ann2 = "2 19920301bfhsp";
    const std::string bob3 = "3 19991231jktng";
    const std::string joe4 = "4 19930704rhgrn-2";
    const std::string ann5 = "5 19920301bfhsp-2";
    const std::string joe6 = "6 19930704rhgrn-3";
    struct Case {
        std::vector<std::string> options;
        Lines listed;
    };
    const Case cases[] = {
        {{}, {joe1, ann2, bob3, joe4, ann5, joe6}},
        {{"--player", "joe", "--last", "1"}, {joe6}},
        {{"--last", "2"}, {ann5, joe6}},
        {{"--player", "joe"}, {joe1, joe4, joe6}},
        {{"--since", "1992-03-01", "--until", "1993-07-04"}, {joe1, ann2, joe4, ann5, joe6}},
        {{"--player", "ANN", "--player", "bob", "--last", "2"}, {bob3, ann5}},
        {{"--since", "1999-12-31"}, {bob3}},
        {{"--until", "1900-01-01"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.options));
        EXPECT_EQ(numbersAndIdsListed(c.options, dir), c.listed);
        EXPECT_EQ(numbersAndIdsExported(c.options, dir), c.listed);
    }
}

TEST(ListCommand, LastNOfOnePlayerCountsThatPlayersRoundsOnly) {
    ScratchDir dir;
    std::vector<StoredRound> rounds;
    for (int k = 0; k < 12; ++k) {
        StoredRound round;
        round.name = k % 3 == 0 ? "ANN" : "JOE";
        round.day = static_cast<std::uint8_t>(k + 1);
        rounds.push_back(round);
    }
    writeWholeFile("HILL.REC", hillArchive(rounds));
    CommandRun run = runTarnwick({"list", "HILL", "--player", "ANN", "--last", "2"}, dir);
    EXPECT_EQ(run.exitStatus, 0);
    // The number column is as wide as the largest number of the archive.
    EXPECT_EQ(
        textLines(run.standardOutput),
        (Lines{" " + header,
               " 7  1993-07-07  ANN         36    36     72       E  Mens    Normal     W 5",
               "10  1993-07-10  ANN         36    36     72       E  Mens    Normal     W 5"}));
}

TEST(ListCommand, ShowsCodesWithoutAWordAsTheCodeAndNamesAsTheGameShowsThem) {
    ScratchDir dir;
    StoredRound odd;
    odd.name = "J\x82R\x93ME\x1B";  // code page 437: e acute, o circumflex, an escape
    odd.tee = 7;
    odd.condition = 255;
    odd.windDirection = 700;
    writeWholeFile("HILL.REC", hillArchive({odd}));
    CommandRun run =
        runTarnwick({"list", "HILL", "--player", "j\xC3\xa9r\xC3\xb4me\xE2\x86\x90"}, dir);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(textLines(run.standardOutput),
              (Lines{header,
                     "1  1993-07-04  J\xC3\xa9R\xC3\xb4ME\xE2\x86\x90     36    36     72       E  "
                     "?7      ?255       ? 5"}));
}

TEST(ListCommand, ListsTheCompleteRoundsOfATornArchiveThenStopsNamingTheIncompleteRecord) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", cutShort(hillArchive(), 20));
    CommandRun run = runTarnwick({"list", "HILL"}, dir);
    EXPECT_EQ(run.exitStatus, 200);
    EXPECT_EQ(textLines(run.standardOutput), (Lines{header, joeLine, annLine}));
    EXPECT_EQ(run.standardError,
              "tarnwick: error 200 reading HILL.REC: incomplete round record at offset 114 (17 "
              "of 37 bytes); to cut it off, run tarnwick repair HILL\n");
}

TEST(ListCommand, AnArchiveWithoutRoundsListsTheHeaderAlone) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive({}));
    CommandRun run = runTarnwick({"list", "HILL"}, dir);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(textLines(run.standardOutput), (Lines{header}));
}

// The course is named as for CARDBOOK: a directory part, and its records file in any
// letter case; an archive made read-only to protect it is read all the same.
TEST(ListCommand, FindsTheCourseThroughADirectoryPartInAnyCaseAndReadsItReadOnly) {
    ScratchDir dir;
    std::filesystem::create_directories("golf");
    writeWholeFile("golf/Hill.rec", hillArchive());
    chmod("golf/Hill.rec", 0444);
    for (const std::string& course : {std::string("golf/HILL"), std::string("./golf/hill"),
                                      (dir.path / "golf/hIlL").string()}) {
        SCOPED_TRACE(course);
        CommandRun list = runTarnwick({"list", course, "--last", "1"}, dir);
        EXPECT_EQ(list.exitStatus, 0) << list.standardError;
        EXPECT_EQ(textLines(list.standardOutput), (Lines{header, bobLine}));
        CommandRun check = runTarnwick({"check", course}, dir);
        EXPECT_EQ(check.exitStatus, 0) << check.standardError;
        EXPECT_TRUE(check.standardOutput.ends_with("Hill.rec: 3 rounds, no faults\n"));
        CommandRun exported = runTarnwick({"export", course}, dir);
        EXPECT_EQ(exported.exitStatus, 0) << exported.standardError;
    }
    CommandRun missing = runTarnwick({"list", "HILL"}, dir);
    EXPECT_EQ(missing.exitStatus, 1);
    EXPECT_EQ(missing.standardError, "tarnwick: no records file HILL.REC for the course HILL\n");
}

// A directory in place of a course: the courses there that have a records file are named,
// as CARDBOOK names the valid courses of its directory, and nothing is read.
TEST(ListCommand, ADirectoryInPlaceOfACourseNamesTheCoursesWithARecordsFileThere) {
    ScratchDir dir;
    std::filesystem::create_directories("golf");
    std::filesystem::create_directories("empty");
    writeWholeFile("golf/BRAMBLE.REC", hillArchive());
    writeWholeFile("golf/Meadow.rec", hillArchive());
    writeWholeFile("golf/HILL.RES", Bytes{});
    writeWholeFile("golf/notes.txt", Bytes{});
    const std::string courses =
        "tarnwick: golf/ is a directory; the courses in it with a records file are:\n"
        "  golf/BRAMBLE\n"
        "  golf/Meadow\n";
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    const Case cases[] = {
        {{"list", "golf/"}, courses},
        {{"list", "golf"}, courses},
        {{"check", "golf/"}, courses},
        {{"list", "empty/"},
         "tarnwick: empty/ is a directory, and no course in it has a records file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        CommandRun run = runTarnwick(c.arguments, dir);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.standardOutput, "");
        EXPECT_EQ(run.standardError, c.error);
    }
}

}  // namespace

// tarnwick export end to end: the CSV and JSON of a known archive byte for byte, both read
// back by readers of their own giving the stored values (names in code page 437, codes
// without a word, dates out of range, names that read as formulas), and archives that
// cannot be exported whole.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "tests/support/csv_reader.h"
#include "tests/tarnwick/tarnwick_runs.h"

namespace {

// Drives the export command on archives written into a scratch directory, and judges it by its
// exit status, its two output streams and the files it leaves. Known rounds are compared as exact
// text; awkward ones are parsed back, so that quoting and escaping are judged by the value a
// reader gets. The last tests turn to damaged archives and to output files, where a refusal or a
// failure must leave the directory as it was. The stroke lists here have no brackets, so the same
// text serves as CSV columns and as the inside of a JSON array.
const std::string pars = "4,4,3,5,4,4,3,4,5,4,3,5,4,4,4,3,5,4";
const std::string fives = "5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5";
const std::string threes = "3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3";

TEST(ExportCommand, WritesTheCsvOfAKnownArchiveRowForRow) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive());
    CommandRun run = runTarnwick({"export", "HILL"}, dir);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardError, "");
    // Each name ends in a comma, so the header text that follows a list starts straight with the
    // next name.
    std::string holes;
    std::string parNames;
    for (int h = 1; h <= 18; ++h) {
        holes += "hole_" + std::to_string(h) + ",";
        parNames += "par_" + std::to_string(h) + ",";
    }
    // Rows end in CR LF, the last one included. The pars are repeated in every row, as CSV has no
    // head to hold them, and to_par is total less par: 90 - 72 = 18 and 54 - 72 = -18.
    EXPECT_EQ(run.standardOutput,
              "number,date,year,month,day,player,tee_code,tee,gender_code,gender,skill_code,"
              "skill,condition_code,condition,wind_direction,wind_compass,wind_speed,wind_band,"
              "pin," +
                  holes + "out,in,total," + parNames +
                  "par_out,par_in,par,to_par\r\n"
                  "1,1993-07-04,1993,7,4,JOE,1,Mens,0,Male,1,Expert,1,Normal,0,W,5,1,1," +
                  pars + ",36,36,72," + pars +
                  ",36,36,72,0\r\n"
                  "2,1992-03-01,1992,3,1,ANN,2,Womens,1,Female,0,Beginner,2,Wet,620,W,25,3,12," +
                  fives + ",45,45,90," + pars +
                  ",36,36,72,18\r\n"
                  "3,1999-12-31,1999,12,31,BOB,0,Pro,0,Male,1,Expert,0,Dry,300,E,11,2,3," +
                  threes + ",27,27,54," + pars + ",36,36,72,-18\r\n");
}

TEST(ExportCommand, WritesTheJsonOfAKnownArchiveLineForLine) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive());
    CommandRun run = runTarnwick({"export", "HILL", "--format", "json"}, dir);
    EXPECT_EQ(run.exitStatus, 0);
    // The strokes come as bare numbers and get their brackets here; head and tail bring the
    // members on either side, and only the closing brace of the round is added.
    auto round = [](const std::string& head, const std::string& strokes, const std::string& tail) {
        return head + ",\"strokes\":[" + strokes + "]," + tail + "}";
    };
    // A comma and a newline stand between rounds but not after the last, so each round has a line
    // of its own and the whole is still one JSON document.
    EXPECT_EQ(
        run.standardOutput,
        "{\"course\":\"Hill Downs\",\"pars\":[" + pars +
            "],\"par_out\":36,\"par_in\":36,\"par\":72,\"rounds\":[\n" +
            round("{\"number\":1,\"date\":\"1993-07-04\",\"year\":1993,\"month\":7,\"day\":4,"
                  "\"player\":\"JOE\",\"tee_code\":1,\"tee\":\"Mens\",\"gender_code\":0,"
                  "\"gender\":\"Male\",\"skill_code\":1,\"skill\":\"Expert\",\"condition_code\":1,"
                  "\"condition\":\"Normal\",\"wind_direction\":0,\"wind_compass\":\"W\","
                  "\"wind_speed\":5,\"wind_band\":1,\"pin\":1",
                  pars, "\"out\":36,\"in\":36,\"total\":72,\"to_par\":0") +
            ",\n" +
            round("{\"number\":2,\"date\":\"1992-03-01\",\"year\":1992,\"month\":3,\"day\":1,"
                  "\"player\":\"ANN\",\"tee_code\":2,\"tee\":\"Womens\",\"gender_code\":1,"
                  "\"gender\":\"Female\",\"skill_code\":0,\"skill\":\"Beginner\","
                  "\"condition_code\":2,\"condition\":\"Wet\",\"wind_direction\":620,"
                  "\"wind_compass\":\"W\",\"wind_speed\":25,\"wind_band\":3,\"pin\":12",
                  fives, "\"out\":45,\"in\":45,\"total\":90,\"to_par\":18") +
            ",\n" +
            round("{\"number\":3,\"date\":\"1999-12-31\",\"year\":1999,\"month\":12,\"day\":31,"
                  "\"player\":\"BOB\",\"tee_code\":0,\"tee\":\"Pro\",\"gender_code\":0,"
                  "\"gender\":\"Male\",\"skill_code\":1,\"skill\":\"Expert\",\"condition_code\":0,"
                  "\"condition\":\"Dry\",\"wind_direction\":300,\"wind_compass\":\"E\","
                  "\"wind_speed\":11,\"wind_band\":2,\"pin\":3",
                  threes, "\"out\":27,\"in\":27,\"total\":54,\"to_par\":-18") +
            "\n]}\n");
}

// Rounds whose texts and codes put the writers to the test.
std::vector<StoredRound> awkwardRounds() {
    // Fields not set here keep the defaults of StoredRound, so each round differs from a plain one
    // only in what it tests.
    StoredRound quoted;
    quoted.name = "O,\"Neil\"";  // eight characters: a comma and quotation marks
    // The values go by position: month 13, day 0, year 1979, then tee 3, skill 1, gender 2 and
    // condition 3. Skill comes before gender here, while the export's columns have gender first.
    StoredRound accented{"J\x82R\x93ME\xB0", 13, 0, 1979, 3, 1, 2, 3, 637, 21, 255, allHoles(0)};
    StoredRound backslash;
    backslash.name = "A\\B\x01";
    // 636 is the last direction expected to have a compass word, and the round above has 637,
    // which has none. The speeds also meet at an edge: 20 is expected in band 2, and 21 in band 3.
    backslash.windDirection = 636;
    backslash.windSpeed = 20;
    return {quoted, accented, backslash};
}

TEST(ExportCommand, CsvReadBackGivesTheStoredValues) {
    ScratchDir dir;
    writeWholeFile("HILL.REC",
                   recordsFileBytes("Caf\x82, \"Links\"", standardPars(), awkwardRounds()));
    CommandRun run = runTarnwick({"export", "HILL", "--format", "csv"}, dir);
    ASSERT_EQ(run.exitStatus, 0);
    std::vector<CsvRecord> records = readCsv(run.standardOutput);
    ASSERT_EQ(records.size(), 4u);
    const CsvRecord& names = records[0];
    // Finds a column by its header name, so the checks don't depend on column order. For an
    // unknown name the index is the header's length, and at throws on a row of that width instead
    // of reading past it.
    auto field = [&](std::size_t row, const std::string& name) {
        auto at = std::find(names.begin(), names.end(), name);
        EXPECT_NE(at, names.end()) << name;
        return records[row].at(static_cast<std::size_t>(at - names.begin()));
    };
    for (std::size_t row = 1; row <= 3; ++row) {
        // A comma in a name that was not quoted would split the field and make its row wider than
        // the header.
        EXPECT_EQ(records[row].size(), names.size());
        EXPECT_EQ(field(row, "number"), std::to_string(row));
    }
    EXPECT_EQ(field(1, "player"), "O,\"Neil\"");
    // Bytes 82, 93 and B0 of code page 437 become two, two and three bytes of UTF-8, so seven
    // stored bytes are read back as eleven.
    EXPECT_EQ(field(2, "player"), "J\xC3\xa9R\xC3\xb4ME\xE2\x96\x91");
    EXPECT_EQ(field(3, "player"), "A\\B\xE2\x98\xBA");

    // Month 13 and day 0 make no date, so that field is empty while its parts keep their stored
    // numbers. Codes without a word likewise keep the code and leave the word empty. Strokes of 0
    // are counted as they stand: 0 - 72 gives -72.
    const std::map<std::string, std::string> accented = {
        {"date", ""},
        {"year", "1979"},
        {"month", "13"},
        {"day", "0"},
        {"tee_code", "3"},
        {"tee", ""},
        {"gender_code", "2"},
        {"gender", ""},
        {"skill_code", "1"},
        {"skill", "Expert"},
        {"condition_code", "3"},
        {"condition", ""},
        {"wind_direction", "637"},
        {"wind_compass", ""},
        {"wind_speed", "21"},
        {"wind_band", "3"},
        {"pin", "255"},
        {"hole_1", "0"},
        {"hole_18", "0"},
        {"out", "0"},
        {"in", "0"},
        {"total", "0"},
        {"par_4", "5"},
        {"par_out", "36"},
        {"par", "72"},
        {"to_par", "-72"},
    };
    for (const auto& [name, value] : accented) {
        EXPECT_EQ(field(2, name), value) << name;
    }
    EXPECT_EQ(field(3, "wind_compass"), "W");
    EXPECT_EQ(field(3, "wind_band"), "2");
}

TEST(ExportCommand, JsonReadBackGivesTheStoredValues) {
    ScratchDir dir;
    writeWholeFile("HILL.REC",
                   recordsFileBytes("Caf\x82, \"Links\"", standardPars(), awkwardRounds()));
    CommandRun run = runTarnwick({"export", "HILL", "--format", "json"}, dir);
    ASSERT_EQ(run.exitStatus, 0);
    nlohmann::json document = nlohmann::json::parse(run.standardOutput);
    EXPECT_EQ(document["course"], "Caf\xC3\xa9, \"Links\"");
    EXPECT_EQ(document["pars"], nlohmann::json::parse("[" + pars + "]"));
    EXPECT_EQ(document["par"], 72);
    ASSERT_EQ(document["rounds"].size(), 3u);
    EXPECT_EQ(document["rounds"][0]["player"], "O,\"Neil\"");
    EXPECT_EQ(document["rounds"][2]["player"], "A\\B\xE2\x98\xBA");
    nlohmann::json accented = document["rounds"][1];
    // The whole object is compared, so a member too many or too few fails as well, though their
    // order does not count. What is an empty field in the CSV is null here.
    EXPECT_EQ(accented, nlohmann::json::parse(R"({
        "number": 2, "date": null, "year": 1979, "month": 13, "day": 0,
        "player": "J\u00e9R\u00f4ME\u2591", "tee_code": 3, "tee": null,
        "gender_code": 2, "gender": null, "skill_code": 1, "skill": "Expert",
        "condition_code": 3, "condition": null, "wind_direction": 637,
        "wind_compass": null, "wind_speed": 21, "wind_band": 3, "pin": 255,
        "strokes": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],
        "out": 0, "in": 0, "total": 0, "to_par": -72})"));
}

TEST(ExportCommand, AnArchiveWithoutRoundsGivesTheHeaderRowOrTheTitleParsAndAnEmptyList) {
    ScratchDir dir;
    HoleScores odd = standardPars();
    // The first hole's par goes from 4 to 3, which takes the sums from 36 to 35 and from 72 to 71.
    // They must therefore come from this archive's pars even when it has no rounds.
    odd[0] = 3;
    writeWholeFile("HILL.REC", recordsFileBytes("Hill Downs", odd, {}));
    CommandRun csv = runTarnwick({"export", "HILL"}, dir);
    EXPECT_EQ(csv.exitStatus, 0);
    EXPECT_EQ(readCsv(csv.standardOutput).size(), 1u);
    CommandRun json = runTarnwick({"export", "HILL", "--format", "json"}, dir);
    EXPECT_EQ(json.exitStatus, 0);
    nlohmann::json document = nlohmann::json::parse(json.standardOutput);
    EXPECT_EQ(document["course"], "Hill Downs");
    // Dropping the first character of the list, its 4, and putting 3 in its place gives the
    // changed pars.
    EXPECT_EQ(document["pars"], nlohmann::json::parse("[3" + pars.substr(1) + "]"));
    EXPECT_EQ(document["par_out"], 35);
    EXPECT_EQ(document["par"], 71);
    EXPECT_EQ(document["rounds"], nlohmann::json::array());
}

// Names that a spreadsheet would run as formulas are made text in the CSV with a leading
// apostrophe; JSON, which nothing runs, keeps every name as it is stored.
TEST(ExportCommand, CsvMakesFormulasTextAndJsonKeepsTheNamesExactly) {
    struct Case {
        std::string stored;
        std::string csvField;
    };
    // Only the first character decides: A=1 stays as it is. A name stored with an apostrophe gets
    // no second one, so =1 and '=1 would look alike in the CSV, and only the JSON tells them
    // apart.
    const Case cases[] = {
        {"=1+1", "'=1+1"}, {"+SUM(A)", "'+SUM(A)"}, {"@X", "'@X"},
        {"-2+3", "'-2+3"}, {"=A,B", "'=A,B"},       {"-", "'-"},
        {"A=1", "A=1"},    {"'=1", "'=1"},          {"\\", "\\"},
        {"JOE", "JOE"},
    };
    std::vector<StoredRound> rounds;
    for (const Case& c : cases) {
        StoredRound round;
        round.name = c.stored;
        rounds.push_back(round);
    }
    ScratchDir dir;
    writeWholeFile("HILL.REC", recordsFileBytes("Hill Downs", standardPars(), rounds));
    CommandRun csv = runTarnwick({"export", "HILL"}, dir);
    ASSERT_EQ(csv.exitStatus, 0);
    std::vector<CsvRecord> records = readCsv(csv.standardOutput);
    CommandRun json = runTarnwick({"export", "HILL", "--format", "json"}, dir);
    ASSERT_EQ(json.exitStatus, 0);
    nlohmann::json document = nlohmann::json::parse(json.standardOutput);
    ASSERT_EQ(records.size(), std::size(cases) + 1);
    ASSERT_EQ(document["rounds"].size(), std::size(cases));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].stored);
        // Row 0 is the header, so case k is in row k + 1. Column 5, counted from 0, is the player,
        // and the last column is to_par; a change in column order must be followed here.
        EXPECT_EQ(records[k + 1].at(5), cases[k].csvField);
        EXPECT_EQ(document["rounds"][k]["player"], cases[k].stored);
        // Numbers are never names: the score against par keeps its sign.
        EXPECT_EQ(records[k + 1].back(), "0");
    }
    // Checked in the raw text: the comma calls for quotes, and the apostrophe must stand inside
    // them to be part of the field. Below, the name of one backslash must be written as two in
    // JSON.
    EXPECT_NE(csv.standardOutput.find(",\"'=A,B\","), std::string::npos);
    EXPECT_NE(json.standardOutput.find("\"player\":\"\\\\\""), std::string::npos);
}

TEST(ExportCommand, RefusesAnArchiveThatIsNotWholeBeforeWritingAnything) {
    struct Case {
        Bytes archive;
        std::string message;
    };
    // The header takes 40 bytes and each round 37, so the third round starts at 40 + 2 * 37 = 114,
    // and one byte cut from the end leaves 36 of it. The second archive is one byte short of a
    // header.
    const Case cases[] = {
        {cutShort(hillArchive(), 1),
         "tarnwick: error 200 reading HILL.REC: incomplete round record at offset 114 (36 of "
         "37 bytes)\n"},
        {Bytes(39, 0),
         "tarnwick: error 200 reading HILL.REC: incomplete header at offset 0 (39 of 40 "
         "bytes)\n"},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        writeWholeFile("HILL.REC", c.archive);
        for (const char* format : {"csv", "json"}) {
            CommandRun run = runTarnwick({"export", "HILL", "--format", format}, dir);
            EXPECT_EQ(run.exitStatus, 200);
            // Two whole rounds come before the damaged one in the first archive, yet not even they
            // or the CSV's header row may be printed.
            EXPECT_EQ(run.standardOutput, "");
            EXPECT_EQ(run.standardError, c.message);
        }
    }
}

TEST(ExportCommand, IntoAFileReplacesItWholeAndRefusesTheGamesFiles) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive());
    // Far longer than the export, so that any old bytes left behind the new ones would show in the
    // comparison.
    writeWholeFile("rounds.csv", std::string(100000, 'x'));
    CommandRun toStandardOutput = runTarnwick({"export", "HILL"}, dir);

    CommandRun run = runTarnwick({"export", "HILL", "-o", "rounds.csv"}, dir);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_EQ(readWholeText("rounds.csv"), toStandardOutput.standardOutput);
    CommandRun dash = runTarnwick({"export", "HILL", "--output", "-"}, dir);
    EXPECT_EQ(dash.standardOutput, toStandardOutput.standardOutput);

    // The ending decides, in capitals or small letters and whatever the name before it: other.rec
    // is refused though no such archive exists.
    for (const char* name : {"HILL.REC", "other.rec", "HILL.RES", "HILL.HI", "HILL.h18"}) {
        SCOPED_TRACE(name);
        Bytes before = readWholeFile("HILL.REC");
        CommandRun refused = runTarnwick({"export", "HILL", "-o", name}, dir);
        EXPECT_EQ(refused.exitStatus, 1);
        EXPECT_EQ(refused.standardError, std::string("tarnwick: export: ") + name +
                                             " is a name of the game's or the archive's files; "
                                             "choose another\n");
        EXPECT_EQ(readWholeFile("HILL.REC"), before);
    }
    // Neither a refused name nor a leftover working file may appear beside the two expected files.
    EXPECT_EQ(directoryEntries("."), (std::vector<std::string>{"HILL.REC", "rounds.csv"}));
}

TEST(ExportCommand, AnExportThatFailsLeavesTheFileItWouldReplaceAsItWas) {
    ScratchDir dir;
    // Five bytes short, the third round is incomplete, so the export fails after its output file
    // has been named.
    writeWholeFile("HILL.REC", cutShort(hillArchive(), 5));
    writeWholeFile("rounds.json", std::string("the last export"));
    CommandRun run = runTarnwick({"export", "HILL", "--format", "json", "-o", "rounds.json"}, dir);
    EXPECT_EQ(run.exitStatus, 200);
    EXPECT_EQ(readWholeText("rounds.json"), "the last export");
    // The failed run must leave no partial file under another name either.
    EXPECT_EQ(directoryEntries("."), (std::vector<std::string>{"HILL.REC", "rounds.json"}));
}

}  // namespace

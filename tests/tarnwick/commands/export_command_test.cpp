// tarnwick export end to end: the CSV and JSON of a known archive byte for byte, every column
// read back by readers of their own (an RFC 4180 reader, nlohmann/json) giving the stored
// values (names in code page 437, codes without a word, dates out of range, names that read
// as formulas), the two formats agreeing field for field, the wind's bearing at the edges of
// every compass point, the options that choose rounds, and archives that cannot be exported
// whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/program_stop.h"
#include "tests/support/csv_reader.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/tarnwick_runs.h"

namespace {

const std::string pars = "4,4,3,5,4,4,3,4,5,4,3,5,4,4,4,3,5,4";
const std::string fives = "5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5";
const std::string threes = "3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3";

std::string holeNames(const std::string& prefix) {
    std::string names;
    for (int h = 1; h <= 18; ++h) {
        names += (h == 1 ? "" : ",") + prefix + std::to_string(h);
    }
    return names;
}

const std::string csvHeader =
    "round_id,number,course,course_title,date,year,month,day,player,tee_code,tee,gender_code,"
    "gender,skill_code,skill,course_condition_code,course_condition,wind_direction,"
    "wind_degrees,wind_compass,wind_speed,wind_band,pin," +
    holeNames("hole_") + ",out_strokes,in_strokes,total," + holeNames("par_") +
    ",par_out,par_in,par,to_par,player_padding,course_title_padding\r\n";

TEST(ExportCommand, WritesTheCsvOfAKnownArchiveRowForRow) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive());
    CommandRun run = runTarnwick({"export", "HILL"}, dir);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardError, "");
    // The ids are those of every earlier export of these records: they must never change.
    EXPECT_EQ(run.standardOutput,
              csvHeader +
                  "19930704rhgrn,1,HILL,Hill Downs,1993-07-04,1993,7,4,JOE,1,Mens,0,Male,1,Expert,"
                  "1,Normal,0,270.0,W,5,1,1," +
                  pars + ",36,36,72," + pars +
                  ",36,36,72,0,,\r\n"
                  "19920301bfhsp,2,HILL,Hill Downs,1992-03-01,1992,3,1,ANN,2,Womens,1,Female,0,"
                  "Beginner,2,Wet,620,258.0,W,25,3,12," +
                  fives + ",45,45,90," + pars +
                  ",36,36,72,18,,\r\n"
                  "19991231jktng,3,HILL,Hill Downs,1999-12-31,1999,12,31,BOB,0,Pro,0,Male,1,"
                  "Expert,0,Dry,300,90.0,E,11,2,3," +
                  threes + ",27,27,54," + pars + ",36,36,72,-18,,\r\n");
}

// "hole_1":v,...,"hole_18":v of a list of values.
std::string holeMembers(const std::string& prefix, const std::string& values) {
    std::string members;
    std::size_t start = 0;
    for (int h = 1; h <= 18; ++h) {
        std::size_t comma = values.find(',', start);
        members += (h == 1 ? "\"" : ",\"") + prefix + std::to_string(h) +
                   "\":" + values.substr(start, comma - start);
        start = comma + 1;
    }
    return members;
}

TEST(ExportCommand, WritesTheJsonOfAKnownArchiveLineForLine) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive());
    CommandRun run = runTarnwick({"export", "HILL", "--format", "json"}, dir);
    EXPECT_EQ(run.exitStatus, 0);
    auto round = [](const std::string& head, const std::string& strokes, const std::string& tail) {
        return head + "," + holeMembers("hole_", strokes) + "," + tail + "}";
    };
    EXPECT_EQ(
        run.standardOutput,
        "{\"course\":\"HILL\",\"course_title\":\"Hill Downs\"," + holeMembers("par_", pars) +
            ",\"par_out\":36,\"par_in\":36,\"par\":72,\"course_title_padding\":null,"
            "\"rounds\":[\n" +
            round("{\"round_id\":\"19930704rhgrn\",\"number\":1,\"date\":\"1993-07-04\","
                  "\"year\":1993,\"month\":7,\"day\":4,\"player\":\"JOE\",\"tee_code\":1,"
                  "\"tee\":\"Mens\",\"gender_code\":0,\"gender\":\"Male\",\"skill_code\":1,"
                  "\"skill\":\"Expert\",\"course_condition_code\":1,"
                  "\"course_condition\":\"Normal\",\"wind_direction\":0,\"wind_degrees\":270.0,"
                  "\"wind_compass\":\"W\",\"wind_speed\":5,\"wind_band\":1,\"pin\":1",
                  pars,
                  "\"out_strokes\":36,\"in_strokes\":36,\"total\":72,\"to_par\":0,\"player_"
                  "padding\":null") +
            ",\n" +
            round("{\"round_id\":\"19920301bfhsp\",\"number\":2,\"date\":\"1992-03-01\","
                  "\"year\":1992,\"month\":3,\"day\":1,\"player\":\"ANN\",\"tee_code\":2,"
                  "\"tee\":\"Womens\",\"gender_code\":1,\"gender\":\"Female\",\"skill_code\":0,"
                  "\"skill\":\"Beginner\",\"course_condition_code\":2,"
                  "\"course_condition\":\"Wet\",\"wind_direction\":620,\"wind_degrees\":258.0,"
                  "\"wind_compass\":\"W\",\"wind_speed\":25,\"wind_band\":3,\"pin\":12",
                  fives,
                  "\"out_strokes\":45,\"in_strokes\":45,\"total\":90,\"to_par\":18,\"player_"
                  "padding\":null") +
            ",\n" +
            round("{\"round_id\":\"19991231jktng\",\"number\":3,\"date\":\"1999-12-31\","
                  "\"year\":1999,\"month\":12,\"day\":31,\"player\":\"BOB\",\"tee_code\":0,"
                  "\"tee\":\"Pro\",\"gender_code\":0,\"gender\":\"Male\",\"skill_code\":1,"
                  "\"skill\":\"Expert\",\"course_condition_code\":0,"
                  "\"course_condition\":\"Dry\",\"wind_direction\":300,\"wind_degrees\":90.0,"
                  "\"wind_compass\":\"E\",\"wind_speed\":11,\"wind_band\":2,\"pin\":3",
                  threes,
                  "\"out_strokes\":27,\"in_strokes\":27,\"total\":54,\"to_par\":-18,\"player_"
                  "padding\":null") +
            "\n]}\n");
}

// Rounds whose texts and codes put the writers to the test.
std::vector<StoredRound> awkwardRounds() {
    StoredRound quoted;
    quoted.name = "O,\"Neil\"";  // eight characters: a comma and quotation marks
    StoredRound accented{"J\x82R\x93ME\xB0", 13, 0, 1979, 3, 1, 2, 3, 637, 21, 255, allHoles(0)};
    StoredRound backslash;
    backslash.name = "A\\B\x01";
    backslash.windDirection = 636;
    backslash.windSpeed = 20;
    return {quoted, accented, backslash};
}

Bytes awkwardArchive() {
    return recordsFileBytes("Caf\x82, \"Links\"", standardPars(), awkwardRounds());
}

// The CSV's records by column name.
struct CsvTable {
    std::vector<CsvRecord> records;
    const std::string& field(std::size_t row, const std::string& name) const {
        const CsvRecord& names = records.front();
        auto at = std::find(names.begin(), names.end(), name);
        EXPECT_NE(at, names.end()) << name;
        return records.at(row).at(static_cast<std::size_t>(at - names.begin()));
    }
};

TEST(ExportCommand, CsvReadBackGivesEveryStoredAndDerivedValue) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", awkwardArchive());
    CommandRun run = runTarnwick({"export", "HILL", "--format", "csv"}, dir);
    ASSERT_EQ(run.exitStatus, 0);
    CsvTable csv{readCsv(run.standardOutput)};
    ASSERT_EQ(csv.records.size(), 4u);
    for (const CsvRecord& record : csv.records) {
        EXPECT_EQ(record.size(), 68u);
    }
    EXPECT_EQ(csv.field(1, "player"), "O,\"Neil\"");
    EXPECT_EQ(csv.field(3, "player"), "A\\B\xE2\x98\xBA");
    EXPECT_EQ(csv.field(3, "wind_compass"), "W");
    EXPECT_EQ(csv.field(3, "wind_degrees"), "248.4");
    EXPECT_EQ(csv.field(3, "wind_band"), "2");

    // Every column of the round whose codes and date lie outside their values.
    std::map<std::string, std::string> accented = {
        {"round_id", "00000000sdqqg"},
        {"number", "2"},
        {"course", "HILL"},
        {"course_title", "Caf\xC3\xA9, \"Links\""},
        {"date", ""},
        {"year", "1979"},
        {"month", "13"},
        {"day", "0"},
        {"player", "J\xC3\xa9R\xC3\xb4ME\xE2\x96\x91"},
        {"tee_code", "3"},
        {"tee", ""},
        {"gender_code", "2"},
        {"gender", ""},
        {"skill_code", "1"},
        {"skill", "Expert"},
        {"course_condition_code", "3"},
        {"course_condition", ""},
        {"wind_direction", "637"},
        {"wind_degrees", ""},
        {"wind_compass", ""},
        {"wind_speed", "21"},
        {"wind_band", "3"},
        {"pin", "255"},
        {"out_strokes", "0"},
        {"in_strokes", "0"},
        {"total", "0"},
        {"par_out", "36"},
        {"par_in", "36"},
        {"par", "72"},
        {"to_par", "-72"},
        {"player_padding", ""},
        {"course_title_padding", ""},
    };
    const HoleScores coursePars = standardPars();
    for (int h = 1; h <= 18; ++h) {
        accented["hole_" + std::to_string(h)] = "0";
        accented["par_" + std::to_string(h)] =
            std::to_string(coursePars[static_cast<std::size_t>(h - 1)]);
    }
    ASSERT_EQ(accented.size(), 68u);
    for (const auto& [name, value] : accented) {
        EXPECT_EQ(csv.field(2, name), value) << name;
    }
}

// A JSON value as the CSV writes it: null as an empty field, a string as it is, a number
// as its text (the bearing with its one decimal).
std::string asCsvField(const nlohmann::json& value) {
    if (value.is_null()) {
        return "";
    }
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number_float()) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", value.get<double>());
        return text;
    }
    return value.dump();
}

TEST(ExportCommand, JsonHoldsTheCsvsFieldsUnderTheSameNamesWithTheirTypes) {
    for (const Bytes& archive : {hillArchive(), awkwardArchive()}) {
        ScratchDir dir;
        writeWholeFile("HILL.REC", archive);
        CsvTable csv{readCsv(runTarnwick({"export", "HILL"}, dir).standardOutput)};
        CommandRun run = runTarnwick({"export", "HILL", "--format", "json"}, dir);
        ASSERT_EQ(run.exitStatus, 0);
        nlohmann::json document = nlohmann::json::parse(run.standardOutput);
        const nlohmann::json& rounds = document.at("rounds");
        ASSERT_EQ(rounds.size(), csv.records.size() - 1);
        const std::vector<std::string> texts = {
            "round_id", "course", "course_title",     "date",        "player", "tee",
            "gender",   "skill",  "course_condition", "wind_compass"};
        for (std::size_t row = 1; row < csv.records.size(); ++row) {
            const nlohmann::json& round = rounds[row - 1];
            // The course-wide fields are in the head, the others in each round.
            EXPECT_EQ(document.size() + round.size(), 68u + 1);
            for (const std::string& name : csv.records.front()) {
                SCOPED_TRACE(name);
                const nlohmann::json& value =
                    round.contains(name) ? round.at(name) : document.at(name);
                EXPECT_EQ(asCsvField(value), csv.field(row, name));
                bool text = std::find(texts.begin(), texts.end(), name) != texts.end();
                if (!value.is_null()) {
                    EXPECT_EQ(value.is_string(), text);
                    EXPECT_EQ(value.is_number_float(), name == "wind_degrees");
                }
            }
        }
    }
}

TEST(ExportCommand, TheBearingStandsInTheSectorOfTheCompassNameAtEveryEdge) {
    struct Case {
        std::uint16_t direction;
        const char* degrees;
        const char* compass;
    };
    // The compass names stand 75 units apart from W at 0; a bearing is 0.6 degrees a unit,
    // turning from W through S, E and N as the names do.
    const Case cases[] = {
        {0, "270.0", "W"},    {36, "248.4", "W"},   {37, "247.8", "SW"},  {75, "225.0", "SW"},
        {111, "203.4", "SW"}, {112, "202.8", "S"},  {150, "180.0", "S"},  {186, "158.4", "S"},
        {187, "157.8", "SE"}, {261, "113.4", "SE"}, {262, "112.8", "E"},  {300, "90.0", "E"},
        {336, "68.4", "E"},   {337, "67.8", "NE"},  {411, "23.4", "NE"},  {412, "22.8", "N"},
        {450, "0.0", "N"},    {486, "338.4", "N"},  {487, "337.8", "NW"}, {561, "293.4", "NW"},
        {562, "292.8", "W"},  {600, "270.0", "W"},  {636, "248.4", "W"},  {637, "", ""},
        {65535, "", ""},
    };
    std::vector<StoredRound> rounds;
    for (const Case& c : cases) {
        StoredRound round;
        round.windDirection = c.direction;
        rounds.push_back(round);
    }
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive(rounds));
    CsvTable csv{readCsv(runTarnwick({"export", "HILL"}, dir).standardOutput)};
    nlohmann::json json =
        nlohmann::json::parse(
            runTarnwick({"export", "HILL", "--format", "json"}, dir).standardOutput)
            .at("rounds");
    for (std::size_t row = 1; row <= std::size(cases); ++row) {
        const Case& c = cases[row - 1];
        SCOPED_TRACE(c.direction);
        EXPECT_EQ(csv.field(row, "wind_direction"), std::to_string(c.direction));
        EXPECT_EQ(csv.field(row, "wind_degrees"), c.degrees);
        EXPECT_EQ(csv.field(row, "wind_compass"), c.compass);
        EXPECT_EQ(asCsvField(json[row - 1].at("wind_degrees")), c.degrees);
    }
}

TEST(ExportCommand, TheWidestValuesOfEveryFieldComeOutWhole) {
    // Every byte at its largest and every text all quotation marks, each doubled in the
    // CSV and escaped in the JSON: the longest row there can be.
    StoredRound widest{std::string(8, '"'), 255, 255, 65535, 255, 1, 127, 255, 65535, 255, 255,
                       allHoles(255)};
    ScratchDir dir;
    writeWholeFile("HILL.REC", recordsFileBytes(std::string(22, '"'), allHoles(255), {widest}));
    CommandRun run = runTarnwick({"export", "HILL"}, dir);
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    CsvTable csv{readCsv(run.standardOutput)};
    ASSERT_EQ(csv.records.size(), 2u);
    EXPECT_EQ(csv.field(1, "player"), std::string(8, '"'));
    EXPECT_EQ(csv.field(1, "course_title"), std::string(22, '"'));
    EXPECT_EQ(csv.field(1, "date"), "");
    EXPECT_EQ(csv.field(1, "year"), "65535");
    EXPECT_EQ(csv.field(1, "total"), "4590");
    EXPECT_EQ(csv.field(1, "to_par"), "0");
    CommandRun json = runTarnwick({"export", "HILL", "--format", "json"}, dir);
    ASSERT_EQ(json.exitStatus, 0) << json.standardError;
    nlohmann::json document = nlohmann::json::parse(json.standardOutput);
    EXPECT_EQ(document["course_title"], std::string(22, '"'));
    EXPECT_EQ(document["rounds"][0]["player"], std::string(8, '"'));
    EXPECT_EQ(document["rounds"][0]["wind_degrees"], nullptr);
}

TEST(ExportCommand, AnArchiveWithoutRoundsGivesTheHeaderRowOrTheTitleParsAndAnEmptyList) {
    ScratchDir dir;
    HoleScores odd = standardPars();
    odd[0] = 3;
    writeWholeFile("HILL.REC", recordsFileBytes("Hill Downs", odd, {}));
    CommandRun csv = runTarnwick({"export", "HILL"}, dir);
    EXPECT_EQ(csv.exitStatus, 0);
    EXPECT_EQ(csv.standardOutput, csvHeader);
    CommandRun json = runTarnwick({"export", "HILL", "--format", "json"}, dir);
    EXPECT_EQ(json.exitStatus, 0);
    nlohmann::json document = nlohmann::json::parse(json.standardOutput);
    EXPECT_EQ(document["rounds"], nlohmann::json::array());
    EXPECT_EQ(document["course_title"], "Hill Downs");
    EXPECT_EQ(document["par_1"], 3);
    EXPECT_EQ(document["par"], 71);
}

// Names that a spreadsheet would run as formulas are made text in the CSV with a leading
// apostrophe; JSON, which nothing runs, keeps every name as it is stored.
TEST(ExportCommand, CsvMakesFormulasTextAndJsonKeepsTheNamesExactly) {
    struct Case {
        std::string stored;
        std::string csvField;
    };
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
    CsvTable records{readCsv(csv.standardOutput)};
    CommandRun json = runTarnwick({"export", "HILL", "--format", "json"}, dir);
    ASSERT_EQ(json.exitStatus, 0);
    nlohmann::json document = nlohmann::json::parse(json.standardOutput);
    ASSERT_EQ(records.records.size(), std::size(cases) + 1);
    ASSERT_EQ(document["rounds"].size(), std::size(cases));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].stored);
        EXPECT_EQ(records.field(k + 1, "player"), cases[k].csvField);
        EXPECT_EQ(document["rounds"][k]["player"], cases[k].stored);
        // Numbers are never names: the score against par keeps its sign.
        EXPECT_EQ(records.field(k + 1, "to_par"), "0");
    }
    EXPECT_NE(csv.standardOutput.find(",\"'=A,B\","), std::string::npos);
    EXPECT_NE(json.standardOutput.find("\"player\":\"\\\\\""), std::string::npos);
}

// The options that choose rounds leave the others out of every format, and each round
// keeps the number and the id it has in the whole archive.
TEST(ExportCommand, ChosenRoundsKeepTheirNumbersAndIdsInEveryFormat) {
    std::vector<StoredRound> rounds(12);
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        rounds[i].name = i % 3 == 0 ? "ANN" : "BOB";
        rounds[i].day = static_cast<std::uint8_t>(1 + i);
    }
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive(rounds));
    CsvTable all{readCsv(runTarnwick({"export", "HILL"}, dir).standardOutput)};
    const std::vector<std::vector<std::string>> choices = {
        {"-p", "ann"},
        {"-p", "bob", "--last", "2"},
        {"--since", "1993-07-05", "--until", "1993-07-07"},
        {"-p", "zed"}};
    const std::vector<std::vector<std::size_t>> chosen = {{1, 4, 7, 10}, {11, 12}, {5, 6, 7}, {}};
    for (std::size_t k = 0; k < choices.size(); ++k) {
        SCOPED_TRACE(testing::PrintToString(choices[k]));
        std::vector<std::string> csvWords = {"export", "HILL"};
        csvWords.insert(csvWords.end(), choices[k].begin(), choices[k].end());
        std::vector<std::string> jsonWords = csvWords;
        jsonWords.insert(jsonWords.end(), {"--format", "json"});
        CommandRun csvRun = runTarnwick(csvWords, dir);
        CommandRun jsonRun = runTarnwick(jsonWords, dir);
        ASSERT_EQ(csvRun.exitStatus, 0) << csvRun.standardError;
        ASSERT_EQ(jsonRun.exitStatus, 0) << jsonRun.standardError;
        CsvTable csv{readCsv(csvRun.standardOutput)};
        nlohmann::json rows = nlohmann::json::parse(jsonRun.standardOutput).at("rounds");
        ASSERT_EQ(csv.records.size(), chosen[k].size() + 1);
        ASSERT_EQ(rows.size(), chosen[k].size());
        for (std::size_t row = 1; row <= chosen[k].size(); ++row) {
            const std::size_t number = chosen[k][row - 1];
            EXPECT_EQ(csv.field(row, "number"), std::to_string(number));
            EXPECT_EQ(csv.field(row, "round_id"), all.field(number, "round_id"));
            EXPECT_EQ(rows[row - 1]["number"], number);
            EXPECT_EQ(rows[row - 1]["round_id"], all.field(number, "round_id"));
        }
    }
}

TEST(ExportCommand, ManyRoundsComeOutInTheOrderOfTheArchive) {
    // More rounds than one batch of the writers holds, each told apart by its pin and day.
    std::vector<StoredRound> rounds(10000);
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        rounds[i].pin = static_cast<std::uint8_t>(i % 256);
        rounds[i].day = static_cast<std::uint8_t>(1 + i / 256 % 28);
    }
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive(rounds));
    for (const char* format : {"csv", "json"}) {
        SCOPED_TRACE(format);
        CommandRun run = runTarnwick({"export", "HILL", "--format", format}, dir);
        ASSERT_EQ(run.exitStatus, 0);
        std::vector<std::string> numbers;
        std::vector<std::string> pins;
        if (std::string_view(format) == "csv") {
            CsvTable csv{readCsv(run.standardOutput)};
            for (std::size_t row = 1; row < csv.records.size(); ++row) {
                numbers.push_back(csv.field(row, "number"));
                pins.push_back(csv.field(row, "pin"));
            }
        } else {
            nlohmann::json document = nlohmann::json::parse(run.standardOutput);
            for (const nlohmann::json& round : document["rounds"]) {
                numbers.push_back(round["number"].dump());
                pins.push_back(round["pin"].dump());
            }
        }
        ASSERT_EQ(numbers.size(), rounds.size());
        for (std::size_t i = 0; i < rounds.size(); ++i) {
            EXPECT_EQ(numbers[i], std::to_string(i + 1));
            EXPECT_EQ(pins[i], std::to_string(i % 256));
        }
    }
}

// The rows of a CSV text, each without its CR LF.
std::vector<std::string> csvLinesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// The rows of a big archive that the options choose are the whole export's rows of those
// rounds, byte for byte, also when whole batches of rows hold none of them: the first, the
// last and those between; JSON's first chosen round has no separator before it.
TEST(ExportCommand, ChosenRoundsOfABigArchiveAreTheWholeExportsRowsOfThem) {
    std::vector<StoredRound> rounds(12000);
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        rounds[i].name = i >= 9000 && i % 5 == 0 ? "ANN" : "BOB";
        rounds[i].month = static_cast<std::uint8_t>(1 + i / 1000);
        rounds[i].day = static_cast<std::uint8_t>(1 + i % 28);
        rounds[i].pin = static_cast<std::uint8_t>(i % 251);
    }
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive(rounds));
    const std::vector<std::string> csvLines =
        csvLinesOf(runTarnwick({"export", "HILL"}, dir).standardOutput);
    const nlohmann::json json = nlohmann::json::parse(
        runTarnwick({"export", "HILL", "--format", "json"}, dir).standardOutput)["rounds"];
    ASSERT_EQ(csvLines.size(), rounds.size() + 1);
    ASSERT_EQ(json.size(), rounds.size());

    auto numbersWhere = [&](auto chosen) {
        std::vector<std::size_t> numbers;
        for (std::size_t i = 0; i < rounds.size(); ++i) {
            if (chosen(i)) {
                numbers.push_back(i + 1);
            }
        }
        return numbers;
    };
    const std::vector<std::size_t> ann =
        numbersWhere([](std::size_t i) { return i >= 9000 && i % 5 == 0; });
    struct Case {
        std::vector<std::string> options;
        std::vector<std::size_t> numbers;
    };
    const Case cases[] = {
        {{"-p", "ann"}, ann},
        {{"-p", "ann", "--last", "3"}, std::vector<std::size_t>(ann.end() - 3, ann.end())},
        {{"--since", "1993-05-01", "--until", "1993-06-28"},
         numbersWhere([](std::size_t i) { return i >= 4000 && i < 6000; })},
        {{"--last", "1"}, {rounds.size()}},
        {{"-p", "zed"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.options));
        std::vector<std::string> words = {"export", "HILL"};
        words.insert(words.end(), c.options.begin(), c.options.end());
        CommandRun csvRun = runTarnwick(words, dir);
        words.insert(words.end(), {"--format", "json"});
        CommandRun jsonRun = runTarnwick(words, dir);
        ASSERT_EQ(csvRun.exitStatus, 0) << csvRun.standardError;
        ASSERT_EQ(jsonRun.exitStatus, 0) << jsonRun.standardError;
        std::vector<std::string> expectedLines = {csvLines[0]};
        nlohmann::json expectedJson = nlohmann::json::array();
        for (std::size_t number : c.numbers) {
            expectedLines.push_back(csvLines[number]);
            expectedJson.push_back(json[number - 1]);
        }
        EXPECT_EQ(csvLinesOf(csvRun.standardOutput), expectedLines);
        nlohmann::json chosen = nlohmann::json::parse(jsonRun.standardOutput);
        EXPECT_EQ(chosen["rounds"], expectedJson);
        EXPECT_NE(
            jsonRun.standardOutput.find(c.numbers.empty() ? "\"rounds\":[\n]}" : "\"rounds\":[\n{"),
            std::string::npos);
    }
}

// A block of a big export that the output refuses, written beside the making of the next:
// the stop is that of a refused write, and a file that was to be replaced stays whole.
TEST(ExportCommand, ABlockOfABigExportThatTheOutputRefusesStopsAsAFailedWriteDoes) {
    std::vector<StoredRound> rounds(25000);
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        rounds[i].pin = static_cast<std::uint8_t>(i % 256);
    }
    for (const char* format : {"csv", "json"}) {
        SCOPED_TRACE(format);
        ScratchDir dir;
        writeWholeFile("HILL.REC", hillArchive(rounds));
        writeWholeFile("hill.out", std::string("the last export"));
        CommandRun run;
        {
            FileSizeLimit limit(2 * 1024 * 1024);  // past the first block of the export
            run = runTarnwick({"export", "HILL", "--format", format, "-o", "hill.out"}, dir);
        }
        EXPECT_EQ(run.exitStatus, EFBIG);
        EXPECT_EQ(run.standardError, "tarnwick: error 27 writing hill.out: File too large\n");
        EXPECT_EQ(readWholeText("hill.out"), "the last export");
        EXPECT_EQ(directoryEntries("."), (std::vector<std::string>{"HILL.REC", "hill.out"}));

        // A reader that closes the pipe after the first of the data: the export ends
        // quietly, as a closed pipe ends it.
        CommandProcess process =
            startCommand(programPath("tarnwick"), {"export", "HILL", "--format", format}, dir.path);
        std::string first(64 * 1024, '\0');
        std::size_t got = 0;
        for (ssize_t count = 1; got < first.size() && count > 0;
             got += static_cast<std::size_t>(count)) {
            count = read(process.output, first.data() + got, first.size() - got);
            if (count < 0) {
                break;
            }
        }
        EXPECT_EQ(got, first.size());
        close(process.output);
        process.output = -1;
        CommandRun closed = finishCommand(process);
        EXPECT_EQ(closed.exitStatus, outputClosed);
        EXPECT_EQ(closed.standardError, "");
    }
}

TEST(ExportCommand, TheManualPageListsEveryColumn) {
    std::string page = readWholeText(std::string(TARNWICK_SOURCE_DIR) + "/docs/man/tarnwick.1");
    std::size_t start = page.find(".SS \"export");
    std::string section = page.substr(start, page.find(".SS ", start + 1) - start);
    std::vector<CsvRecord> header = readCsv(csvHeader);
    for (const std::string& name : header.at(0)) {
        // hole_1 to hole_18 and par_1 to par_18 stand as their first and last.
        bool inner = (name.starts_with("hole_") || name.starts_with("par_")) && name != "hole_1" &&
                     name != "hole_18" && name != "par_1" && name != "par_18" &&
                     std::isdigit(static_cast<unsigned char>(name.back()));
        if (!inner) {
            bool named = false;
            for (const char* after : {"\n", " ", "\""}) {
                named = named || section.find(" " + name + after) != std::string::npos;
            }
            EXPECT_TRUE(named) << name;
        }
    }
}

TEST(ExportCommand, RefusesAnArchiveThatIsNotWholeBeforeWritingAnything) {
    struct Case {
        Bytes archive;
        std::string message;
    };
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
            EXPECT_EQ(run.standardOutput, "");
            EXPECT_EQ(run.standardError, c.message);
        }
    }
}

TEST(ExportCommand, IntoAFileReplacesItWholeAndRefusesTheGamesFiles) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive());
    writeWholeFile("rounds.csv", std::string(100000, 'x'));
    CommandRun toStandardOutput = runTarnwick({"export", "HILL"}, dir);

    CommandRun run = runTarnwick({"export", "HILL", "-o", "rounds.csv"}, dir);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_EQ(readWholeText("rounds.csv"), toStandardOutput.standardOutput);
    CommandRun dash = runTarnwick({"export", "HILL", "--output", "-"}, dir);
    EXPECT_EQ(dash.standardOutput, toStandardOutput.standardOutput);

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
    EXPECT_EQ(directoryEntries("."), (std::vector<std::string>{"HILL.REC", "rounds.csv"}));
}

TEST(ExportCommand, AnExportThatFailsLeavesTheFileItWouldReplaceAsItWas) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", cutShort(hillArchive(), 5));
    writeWholeFile("rounds.json", std::string("the last export"));
    CommandRun run = runTarnwick({"export", "HILL", "--format", "json", "-o", "rounds.json"}, dir);
    EXPECT_EQ(run.exitStatus, 200);
    EXPECT_EQ(readWholeText("rounds.json"), "the last export");
    EXPECT_EQ(directoryEntries("."), (std::vector<std::string>{"HILL.REC", "rounds.json"}));
}

}  // namespace

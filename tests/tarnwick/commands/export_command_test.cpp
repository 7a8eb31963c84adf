// tarnwick export end to end: the wind's bearing at the edges of every compass point, the
// widest values, names that read as formulas, an archive without rounds, the options that
// choose rounds, big archives, the output file, and archives that cannot be exported whole.
// The writers' own tests are in tests/tarnwick/export/ (csv_rounds_test, json_rounds_test,
// and export_database_test for the database).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/program_stop.h"
#include "tests/support/csv_reader.h"
#include "tests/support/export_samples.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/tarnwick_runs.h"

namespace {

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

// The course's name is its records file's name: as the file system has it when that is
// UTF-8 (CAFÉ, written once, not encoded again), and read as code page 437 when it is not,
// overlong sequences (C0, C1) included, so that the export is always UTF-8.
TEST(ExportCommand, TheCoursesNameIsItsFileNameInUtf8) {
    struct Case {
        std::string file;    // without .REC
        std::string course;  // as the export names it
    };
    const Case cases[] = {
        {"CAF\xC3\x89", "CAF\xC3\x89"},
        {"A\xC0\xAF", "A\xE2\x94\x94\xC2\xBB"},  // └», not the overlong "/"
        {"A\xC1\x81", "A\xE2\x94\xB4\xC3\xBC"},  // ┴ü
        {"A\xE9", "A\xCE\x98"},                  // Θ
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.course);
        ScratchDir dir;
        writeWholeFile(c.file + ".REC", hillArchive());
        for (const std::string format : {"csv", "json"}) {
            CommandRun run = runTarnwick({"export", c.file, "--format", format}, dir);
            ASSERT_EQ(run.exitStatus, 0) << run.standardError;
            const std::string expected = format == "csv" ? "," + c.course + ",Hill Downs,"
                                                         : "\"course\":\"" + c.course + "\"";
            EXPECT_NE(run.standardOutput.find(expected), std::string::npos)
                << run.standardOutput.substr(0, 400);
        }
    }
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
        {"-p", "ann", "--since", "1993-07-11"}};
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
        {{"-p", "ann", "--since", "2030-01-01"}, {}},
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
         "37 bytes); to cut it off, run tarnwick repair HILL\n"},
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

// Without --format the extension of -o, in any letter case, chooses the format, CSV
// without one it knows; --format takes its values in any letter case and, given with a
// known extension, must agree with it.
TEST(ExportCommand, TheOutputsExtensionChoosesTheFormatUnlessFormatNamesIt) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive());
    const std::string csv = runTarnwick({"export", "HILL"}, dir).standardOutput;
    const std::string json =
        runTarnwick({"export", "HILL", "--format", "json"}, dir).standardOutput;
    const std::string database = "SQLite format 3";
    auto exportWith = [&](const std::vector<std::string>& options) {
        std::vector<std::string> arguments = {"export", "HILL"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return runTarnwick(arguments, dir);
    };
    struct Case {
        std::vector<std::string> options;
        std::string written;  // the export, or the start of the database
    };
    const Case cases[] = {
        {{"-o", "r.csv"}, csv},
        {{"-o", "r.CSV"}, csv},
        {{"-o", "r.json"}, json},
        {{"-o", "r.Json"}, json},
        {{"-o", "r.db"}, database},
        {{"-o", "r.sqlite"}, database},
        {{"-o", "r.SQLITE3"}, database},
        {{"-o", "r.txt"}, csv},
        {{"-o", "json"}, csv},
        {{"-o", "r.json.txt"}, csv},
        {{"--format", "JSON", "-o", "r.out"}, json},
        {{"--format", "Sqlite", "-o", "r.out"}, database},
        {{"--format", "csv", "-o", "r.CSV"}, csv},
        {{"--format", "SQLite", "-o", "r.db"}, database},
        {{"--format", "json", "-o", "r.txt"}, json},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.options));
        CommandRun run = exportWith(c.options);
        EXPECT_EQ(run.exitStatus, 0) << run.standardError;
        const std::string written = readWholeText(c.options.back());
        EXPECT_EQ(written.substr(0, c.written.size()), c.written);
        EXPECT_EQ(written.size() == c.written.size(), c.written != database);
        std::filesystem::remove(c.options.back());
    }
    EXPECT_EQ(exportWith({"--format", "JSON"}).standardOutput, json);

    struct Refusal {
        std::vector<std::string> options;
        std::string message;
    };
    const Refusal refusals[] = {
        {{"--format", "json", "-o", "r.csv"},
         "--format json and -o r.csv disagree: .csv is written as csv"},
        {{"--format", "CSV", "-o", "r.db"},
         "--format CSV and -o r.db disagree: .db is written as sqlite"},
        {{"--format", "sqlite", "-o", "golf/r.JSON"},
         "--format sqlite and -o golf/r.JSON disagree: .JSON is written as json"},
        {{"--format", "xml", "-o", "r.csv"}, "--format is csv, json or sqlite, not 'xml'"},
    };
    for (const Refusal& c : refusals) {
        SCOPED_TRACE(testing::PrintToString(c.options));
        CommandRun run = exportWith(c.options);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.standardOutput, "");
        EXPECT_EQ(run.standardError, "tarnwick: export: " + c.message + "\n");
        EXPECT_EQ(directoryEntries("."), (std::vector<std::string>{"HILL.REC"}));
    }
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

// The JSON of tarnwick export: a known archive line for line, and the CSV's fields under
// the same names with their types, read back with nlohmann/json.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/export_samples.h"

namespace {

// Runs tarnwick export on small archives and checks the JSON it prints, once as exact text and
// once by meaning. The first test joins each expected round from a head, the numbered hole members
// that holeMembers spells out of a comma-separated list, and a tail. The second exports each
// archive as CSV and as JSON, and takes the CSV's header row as the names to look up in the parsed
// document. HILL.REC must be written before each run.
std::string holeMembers(const std::string& prefix, const std::string& values) {
    std::string members;
    std::size_t start = 0;
    for (int h = 1; h <= 18; ++h) {
        // The list must hold eighteen values: at the last one find gives npos, so substr takes the
        // rest. With a shorter list npos + 1 would wrap start to 0 and the values would begin
        // again from the first.
        std::size_t comma = values.find(',', start);
        members += (h == 1 ? "\"" : ",\"") + prefix + std::to_string(h) +
                   "\":" + values.substr(start, comma - start);
        start = comma + 1;
    }
    return members;
}

TEST(JsonRounds, WritesTheJsonOfAKnownArchiveLineForLine) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive());
    CommandRun run = runTarnwick({"export", "HILL", "--format", "json"}, dir);
    EXPECT_EQ(run.exitStatus, 0);
    auto round = [](const std::string& head, const std::string& strokes, const std::string& tail) {
        return head + "," + holeMembers("hole_", strokes) + "," + tail + "}";
    };
    // A total of 90 is 18 over the par of 72, and 54 is 18 under. The bearings expected for
    // directions 0, 300 and 620 fit 270 degrees less 0.6 a step, taken round the circle: for 620,
    // 270 - 372 is -102, which is 258.0.
    EXPECT_EQ(
        run.standardOutput,
        "{\"course\":\"HILL\",\"course_title\":\"Hill Downs\"," +
            holeMembers("par_", hillParValues) +
            ",\"par_out\":36,\"par_in\":36,\"par\":72,\"course_title_padding\":null,"
            "\"rounds\":[\n" +
            round("{\"round_id\":\"19930704rhgrn\",\"number\":1,\"date\":\"1993-07-04\","
                  "\"year\":1993,\"month\":7,\"day\":4,\"player\":\"JOE\",\"tee_code\":1,"
                  "\"tee\":\"Mens\",\"gender_code\":0,\"gender\":\"Male\",\"skill_code\":1,"
                  "\"skill\":\"Expert\",\"course_condition_code\":1,"
                  "\"course_condition\":\"Normal\",\"wind_direction\":0,\"wind_degrees\":270.0,"
                  "\"wind_compass\":\"W\",\"wind_speed\":5,\"wind_band\":1,\"pin\":1",
                  hillParValues,
                  "\"out_strokes\":36,\"in_strokes\":36,\"total\":72,\"to_par\":0,"
                  "\"player_padding\":null") +
            ",\n" +
            round("{\"round_id\":\"19920301bfhsp\",\"number\":2,\"date\":\"1992-03-01\","
                  "\"year\":1992,\"month\":3,\"day\":1,\"player\":\"ANN\",\"tee_code\":2,"
                  "\"tee\":\"Womens\",\"gender_code\":1,\"gender\":\"Female\",\"skill_code\":0,"
                  "\"skill\":\"Beginner\",\"course_condition_code\":2,"
                  "\"course_condition\":\"Wet\",\"wind_direction\":620,\"wind_degrees\":258.0,"
                  "\"wind_compass\":\"W\",\"wind_speed\":25,\"wind_band\":3,\"pin\":12",
                  fiveStrokes,
                  "\"out_strokes\":45,\"in_strokes\":45,\"total\":90,\"to_par\":18,"
                  "\"player_padding\":null") +
            ",\n" +
            round("{\"round_id\":\"19991231jktng\",\"number\":3,\"date\":\"1999-12-31\","
                  "\"year\":1999,\"month\":12,\"day\":31,\"player\":\"BOB\",\"tee_code\":0,"
                  "\"tee\":\"Pro\",\"gender_code\":0,\"gender\":\"Male\",\"skill_code\":1,"
                  "\"skill\":\"Expert\",\"course_condition_code\":0,"
                  "\"course_condition\":\"Dry\",\"wind_direction\":300,\"wind_degrees\":90.0,"
                  "\"wind_compass\":\"E\",\"wind_speed\":11,\"wind_band\":2,\"pin\":3",
                  threeStrokes,
                  "\"out_strokes\":27,\"in_strokes\":27,\"total\":54,\"to_par\":-18,"
                  "\"player_padding\":null") +
            "\n]}\n");
}

TEST(JsonRounds, JsonHoldsTheCsvsFieldsUnderTheSameNamesWithTheirTypes) {
    for (const Bytes& archive : {hillArchive(), awkwardArchive()}) {
        ScratchDir dir;
        writeWholeFile("HILL.REC", archive);
        CsvTable csv{readCsv(runTarnwick({"export", "HILL"}, dir).standardOutput)};
        CommandRun run = runTarnwick({"export", "HILL", "--format", "json"}, dir);
        ASSERT_EQ(run.exitStatus, 0);
        nlohmann::json document = nlohmann::json::parse(run.standardOutput);
        const nlohmann::json& rounds = document.at("rounds");
        // One CSV record is the header. The counts must agree before the loop, since indexing a
        // const JSON array past its end is undefined.
        ASSERT_EQ(rounds.size(), csv.records.size() - 1);
        const std::vector<std::string> texts = {
            "round_id", "course", "course_title",     "date",        "player", "tee",
            "gender",   "skill",  "course_condition", "wind_compass"};
        for (std::size_t row = 1; row < csv.records.size(); ++row) {
            // The head has 25 members, counting the rounds array itself, and a round has 44, which
            // makes 69. The array is the one member that is no field, hence 68 + 1.
            const nlohmann::json& round = rounds[row - 1];
            // The course-wide fields are in the head, the others in each round.
            EXPECT_EQ(document.size() + round.size(), 68u + 1);
            for (const std::string& name : csv.records.front()) {
                SCOPED_TRACE(name);
                // A name found in neither place makes at throw, so a CSV column that the JSON
                // lacks fails the test.
                const nlohmann::json& value =
                    round.contains(name) ? round.at(name) : document.at(name);
                EXPECT_EQ(asCsvField(value), csv.field(row, name));
                bool text = std::find(texts.begin(), texts.end(), name) != texts.end();
                // A null is no string, so a text field without a value would fail the type check.
                if (!value.is_null()) {
                    EXPECT_EQ(value.is_string(), text);
                    // The parser reads 270.0 as a float but 270 as an integer, so whole bearings
                    // need their decimal too.
                    EXPECT_EQ(value.is_number_float(), name == "wind_degrees");
                }
            }
        }
    }
}

}  // namespace

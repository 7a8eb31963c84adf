// The CSV of tarnwick export: a known archive row for row, and every column read back by
// an RFC 4180 reader of its own giving the stored and derived values (names in code page
// 437, codes without a word, dates out of range).
#include <gtest/gtest.h>

#include "tests/support/export_samples.h"

namespace {

TEST(CsvRounds, WritesTheCsvOfAKnownArchiveRowForRow) {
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
                  hillParValues + ",36,36,72," + hillParValues +
                  ",36,36,72,0,,\r\n"
                  "19920301bfhsp,2,HILL,Hill Downs,1992-03-01,1992,3,1,ANN,2,Womens,1,Female,0,"
                  "Beginner,2,Wet,620,258.0,W,25,3,12," +
                  fiveStrokes + ",45,45,90," + hillParValues +
                  ",36,36,72,18,,\r\n"
                  "19991231jktng,3,HILL,Hill Downs,1999-12-31,1999,12,31,BOB,0,Pro,0,Male,1,"
                  "Expert,0,Dry,300,90.0,E,11,2,3," +
                  threeStrokes + ",27,27,54," + hillParValues + ",36,36,72,-18,,\r\n");
}

// "hole_1":v,...,"hole_18":v of a list of values.
TEST(CsvRounds, CsvReadBackGivesEveryStoredAndDerivedValue) {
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

}  // namespace

// What the tests of tarnwick export share: the course HILL's columns as the CSV writes
// them, the header row, rounds whose texts and codes put the writers to the test, the
// CSV's records read by column name, and a JSON value as the CSV writes it.
#pragma once

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/csv_reader.h"
#include "tests/support/tarnwick_runs.h"

// The pars of HILL, and rounds of fives and of threes, as the CSV writes 18 holes.
inline const std::string hillParValues = "4,4,3,5,4,4,3,4,5,4,3,5,4,4,4,3,5,4";
inline const std::string fiveStrokes = "5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5";
inline const std::string threeStrokes = "3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3";

inline std::string holeNames(const std::string& prefix) {
    std::string names;
    for (int h = 1; h <= 18; ++h) {
        names += (h == 1 ? "" : ",") + prefix + std::to_string(h);
    }
    return names;
}

inline const std::string csvHeader =
    "round_id,number,course,course_title,date,year,month,day,player,tee_code,tee,gender_code,"
    "gender,skill_code,skill,course_condition_code,course_condition,wind_direction,"
    "wind_degrees,wind_compass,wind_speed,wind_band,pin," +
    holeNames("hole_") + ",out_strokes,in_strokes,total," + holeNames("par_") +
    ",par_out,par_in,par,to_par,player_padding,course_title_padding\r\n";

// Rounds whose texts and codes put the writers to the test.
inline std::vector<StoredRound> awkwardRounds() {
    StoredRound quoted;
    quoted.name = "O,\"Neil\"";  // eight characters: a comma and quotation marks
    StoredRound accented{"J\x82R\x93ME\xB0", 13, 0, 1979, 3, 1, 2, 3, 637, 21, 255, allHoles(0)};
    StoredRound backslash;
    backslash.name = "A\\B\x01";
    backslash.windDirection = 636;
    backslash.windSpeed = 20;
    return {quoted, accented, backslash};
}

inline Bytes awkwardArchive() {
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

inline std::string asCsvField(const nlohmann::json& value) {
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

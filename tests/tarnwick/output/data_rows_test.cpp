// The items of the answering subcommands as JSON and CSV from one list of fields: the same
// keys in both, numbers with the digits they were given, texts escaped for JSON and written
// by the CSV's rule, nulls, and lists in JSON alone.
#include "tarnwick/output/data_rows.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/csv_reader.h"

namespace {

DataItem sampleItem() {
    return {{"player", dataText("R\xC3\xA9, \"JO\"")},
            {"average", dataDecimal(146, 2, 1)},
            {"change", dataDecimal(-1, 20, 2)},
            {"index", dataNull()},
            {"rounds", dataNumber(2)},
            {"clubs", dataTexts({"No Bogeys Club", "Sub-60 Club"})}};
}

TEST(DataRows, JsonAndCsvHoldTheSameFieldsEachWrittenByItsFormatsRule) {
    const DataItem head = courseFields("HILL", "Hill \x81");  // code page 437: u umlaut
    const std::string json = jsonDocument(head, "periods", {sampleItem(), sampleItem()});
    EXPECT_EQ(json.substr(0, json.find('\n')),
              "{\"course\":\"HILL\",\"course_title\":\"Hill \xC3\xBC\",\"periods\":[");
    const nlohmann::json document = nlohmann::json::parse(json);
    ASSERT_EQ(document["periods"].size(), 2u);
    const nlohmann::json& item = document["periods"][0];
    EXPECT_EQ(item["player"], "R\xC3\xA9, \"JO\"");
    EXPECT_EQ(item["average"], 73.0);
    EXPECT_EQ(item["change"], -0.05);
    EXPECT_TRUE(item["index"].is_null());
    EXPECT_EQ(item["clubs"], (nlohmann::json{"No Bogeys Club", "Sub-60 Club"}));
    // The digits of the rounding, not a float's: 73.0 and -0.05.
    EXPECT_NE(json.find("\"average\":73.0,\"change\":-0.05,\"index\":null"), std::string::npos);
    EXPECT_EQ(jsonDocument(head, "periods", {}),
              "{\"course\":\"HILL\",\"course_title\":\"Hill \xC3\xBC\",\"periods\":[]}\n");

    DataItem row = sampleItem();
    row.pop_back();  // no list in CSV
    row.front().value = dataText("=SUM(A1)");
    const std::string csv = csvTable(itemKeys(row), {row});
    EXPECT_EQ(csv, "player,average,change,index,rounds\r\n'=SUM(A1),73.0,-0.05,,2\r\n");
    row.front().value = dataText("R\xC3\xA9, \"JO\"");
    EXPECT_EQ(readCsv(csvTable(itemKeys(row), {row}))[1][0], "R\xC3\xA9, \"JO\"");
}

}  // namespace

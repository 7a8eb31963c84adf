// The data of tarnwick's subcommands that answer a question (trend, holes, versus, list's
// rows, card) as JSON and as CSV, from one description of each item: its fields in order,
// each a key and a value. So the CSV's header row and the JSON's keys are the same names
// in the same order, and a value is written with the same digits in both:
//
//   json  one document: the head's fields (the course first), then the items under one
//         key, one to a line:
//           {"course":"BRAMBLE","course_title":"Bramble Links","by":"year","periods":[
//           {"player":"ALICE","period":"1991",...},
//           ...
//           ]}
//   csv   RFC 4180: a header row of the keys, then a row per item, CR LF after each; a null
//         value is an empty field, and a text is written by the rule of csv_text.h (quoted
//         when it must be, a formula made text)
//
// Texts are UTF-8, escaped for JSON by nlohmann/json. A number keeps the digits it was
// given ("73.0", "-1.4"), so that an average is written as it is rounded.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class DataKind : std::uint8_t { null, number, text, list };

// A value: null, a number as its digits, a text, or (in JSON only) a list of values or of
// items, written as it is given in json.
struct DataValue {
    DataKind kind = DataKind::null;
    std::string text;  // the digits, the text, or the list as JSON
};

// A key is always one of the subcommand's own names, a literal.
struct DataField {
    std::string_view key;
    DataValue value;
};

using DataItem = std::vector<DataField>;

DataValue dataNull();
DataValue dataNumber(std::int64_t number);
// sum / count rounded half away from zero to decimals places, as CARDBOOK rounds; null
// when count is 0.
DataValue dataDecimal(std::int64_t sum, std::int64_t count, int decimals);
DataValue dataText(std::string_view utf8);
// A JSON list: of texts, or of items (their fields as objects).
DataValue dataTexts(const std::vector<std::string>& texts);
DataValue dataItems(const std::vector<DataItem>& items);

// The fields every document begins with: "course", the course's name as the export gives it
// (UTF-8), and "course_title", the title stored in the archive (code page 437, written as
// UTF-8).
DataItem courseFields(const std::string& courseName, const std::string& storedTitle);

// {"key":value,...}
std::string jsonObject(const DataItem& item);
// The document: head's fields, then the items as a list under listKey, and a line end.
std::string jsonDocument(const DataItem& head, std::string_view listKey,
                         const std::vector<DataItem>& items);
// The same in parts, for items written as they are made: the head up to the list's
// bracket, each item on a line of its own (after a comma unless it is the first), and the
// end, which closes the list after the last item.
std::string jsonDocumentHead(const DataItem& head, std::string_view listKey);
void appendJsonItem(std::string& out, const DataItem& item, bool first);
std::string jsonDocumentTail(bool anyItem);

// The header row of the keys and a row per item, whose fields have the keys in that order.
// A list value has no CSV form: a subcommand leaves such fields out of its CSV.
std::string csvTable(const std::vector<std::string_view>& keys, const std::vector<DataItem>& items);
std::string csvHeaderRow(const std::vector<std::string_view>& keys);
void appendCsvRow(std::string& out, const DataItem& item);
// The keys of an item, in order.
std::vector<std::string_view> itemKeys(const DataItem& item);

// list's rounds as data, through the export's fields.
#include "tarnwick/export/round_rows.h"

#include <algorithm>

namespace {

// Turns one stored round into an ordered list of key and value pairs. The names here are resolved
// at compile time to pointers into exportFields, and roundItem then walks names and pointers by
// the same index, so the order of this array is the order of the keys and the values alike.
// roundSummaryItem builds the full item and keeps only its front part.
constexpr std::array<std::string_view, 12> listedFieldNames = {
    "number", "round_id", "date", "player",           "out_strokes",  "in_strokes",
    "total",  "to_par",   "tee",  "course_condition", "wind_compass", "wind_speed"};

// The conditions begin after these.
constexpr std::size_t roundFieldCount = 8;
static_assert(listedFieldNames[roundFieldCount - 1] == "to_par");

constexpr const ExportField& exportFieldNamed(std::string_view name) {
    for (const ExportField& field : exportFields) {
        if (field.name == name) {
            return field;
        }
    }
    // An unknown name yields the first field, not an error; namesFound then sees that the names
    // differ and the build stops.
    return exportFields.front();
}

constexpr std::array<const ExportField*, listedFieldNames.size()> listedFields = [] {
    std::array<const ExportField*, listedFieldNames.size()> fields{};
    for (std::size_t i = 0; i < listedFieldNames.size(); ++i) {
        fields[i] = &exportFieldNamed(listedFieldNames[i]);
    }
    return fields;
}();

constexpr bool namesFound() {
    for (std::size_t i = 0; i < listedFieldNames.size(); ++i) {
        if (listedFields[i]->name != listedFieldNames[i]) {
            return false;
        }
    }
    return true;
}
static_assert(namesFound(), "every column of list's data is a field of the export");

// dataValue passes value.number on undivided, but a real field holds tenths: 225 would be written
// as 225, not 22.5.
static_assert(std::all_of(listedFields.begin(), listedFields.end(),
                          [](const ExportField* field) { return field->type != FieldType::real; }),
              "every field of list's data is a whole number or a text");

DataValue dataValue(const ExportField& field, const FieldValue& value) {
    if (value.null) {
        return dataNull();
    }
    if (field.type == FieldType::text) {
        return dataText(value.text);
    }
    return dataNumber(value.number);
}

}  // namespace

std::vector<std::string_view> roundItemKeys() {
    return {listedFieldNames.begin(), listedFieldNames.end()};
}

DataItem roundItem(const ExportCourse& course,
                   std::span<const std::uint8_t, roundRecordSize> record, std::uint64_t number,
                   const RoundId& id) {
    ExportRound round;
    // Set before prepareExportRound, which is given the record only through round.
    round.record = RecordedRound{record};
    prepareExportRound(round, id);
    setExportNumber(round, number);
    DataItem item;
    item.reserve(listedFields.size());
    for (std::size_t i = 0; i < listedFields.size(); ++i) {
        const ExportField& field = *listedFields[i];
        item.push_back({listedFieldNames[i], dataValue(field, fieldValue(field, course, round))});
    }
    return item;
}

DataItem roundSummaryItem(const ExportCourse& course,
                          std::span<const std::uint8_t, roundRecordSize> record,
                          std::uint64_t number, const RoundId& id) {
    DataItem item = roundItem(course, record, number, id);
    // Cuts the twelve entries to eight, dropping tee to wind_speed; the static_assert on to_par
    // stops the build if a reordering moves that boundary.
    item.resize(roundFieldCount);
    return item;
}

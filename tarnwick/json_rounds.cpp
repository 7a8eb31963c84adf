// The JSON document of rounds, walking the export's fields. Texts are escaped by
// nlohmann/json; the numbers, which need no escaping, are written with the reports' number
// fields.
#include "tarnwick/json_rounds.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "common/number_text.h"

namespace {

// A text that JSON takes as it is between quotation marks: printable ASCII without a
// quotation mark or backslash. Most player names are, and need no trip through the
// library.
bool plainText(std::string_view text) {
    for (char c : text) {
        if (c < ' ' || c > '~' || c == '"' || c == '\\') {
            return false;
        }
    }
    return true;
}

void appendString(std::string& out, std::string_view utf8) {
    if (plainText(utf8)) {
        out += '"';
        out += utf8;
        out += '"';
    } else {
        out += nlohmann::json(utf8).dump();
    }
}

// "name":value, after a comma unless it is the first member of its object.
void appendMember(std::string& out, bool first, const ExportField& field, const FieldValue& value) {
    out += first ? "\"" : ",\"";
    out += field.name;
    out += "\":";
    if (value.null) {
        out += "null";
        return;
    }
    char number[integerFieldRoom + 2];
    switch (field.type) {
        case FieldType::integer:
            out.append(number, putIntegerField(number, value.number, 0));
            break;
        case FieldType::real:
            out.append(number, putTenths(number, value.number));
            break;
        case FieldType::text:
            appendString(out, value.text);
            break;
    }
}

}  // namespace

std::string jsonHead(const ExportCourse& course) {
    std::string out = "{";
    const ExportRound noRound;
    bool first = true;
    for (const ExportField& field : exportFields) {
        if (courseWide(field)) {
            appendMember(out, first, field, fieldValue(field, course, noRound));
            first = false;
        }
    }
    out += first ? "\"rounds\":[" : ",\"rounds\":[";
    return out;
}

void appendJsonRound(RowText& out, JsonRounds& json, bool first, const ExportCourse& course,
                     const ExportRound& round) {
    std::string& object = json.object;
    object = first ? "\n{" : ",\n{";
    bool firstMember = true;
    for (const ExportField& field : exportFields) {
        if (!courseWide(field)) {
            appendMember(object, firstMember, field, fieldValue(field, course, round));
            firstMember = false;
        }
    }
    object += '}';
    appendRowText(out, object);
}

std::string jsonTail() {
    return "\n]}\n";
}

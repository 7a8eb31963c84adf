// The JSON document of rounds, walking the export's fields. A round's object is built in
// place by a walk over the list that the compiler unrolls, as the CSV's rows are: each
// member's name is a text made at compile time. Texts that need escaping are escaped by
// nlohmann/json; the numbers, which need none, are written with the reports' number
// fields.
#include "tarnwick/export/json_rounds.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "common/number_text.h"

namespace {

constexpr std::size_t fieldCount = exportFields.size();

// The most characters a character of a text takes escaped (\u001f).
constexpr std::size_t escapedRoom = 6;

// A text that JSON takes as it is between quotation marks: printable ASCII without a
// quotation mark or backslash. Most player names are, and need no trip through the
// library.
bool needsNoEscape(std::string_view text) {
    for (char c : text) {
        if (c < ' ' || c > '~' || c == '"' || c == '\\') {
            return false;
        }
    }
    return true;
}

char* putString(char* out, std::string_view utf8) {
    if (needsNoEscape(utf8)) {
        *out++ = '"';
        out = putText(out, utf8);
        *out++ = '"';
        return out;
    }
    return putText(out, nlohmann::json(utf8).dump());
}

// The value of a member, after its name.
[[gnu::always_inline]] inline char* putValue(char* out, const ExportField& field,
                                             const FieldValue& value) {
    if (value.null) {
        return putText(out, "null");
    }
    if (field.type != FieldType::text) {
        return putNumberValue(out, field, value);
    }
    if (plainText(field)) {
        *out++ = '"';
        out = putPlainText(out, value.text);
        *out++ = '"';
        return out;
    }
    return putString(out, value.text);
}

// The most characters the member's value takes: null included, for a field that may be.
std::size_t valueRoom(const ExportField& field, const ExportCourse& course) {
    constexpr std::size_t nullRoom = 4;
    std::size_t room = fieldTextRoom(field, course);
    if (field.type == FieldType::text) {
        room = 2 + (plainText(field) ? room : escapedRoom * room);
    }
    return field.nullable ? std::max(room, nullRoom) : room;
}

// Whether the field at index is the first of a round's object.
constexpr bool firstRoundField(std::size_t index) {
    for (std::size_t i = 0; i < index; ++i) {
        if (!courseWide(exportFields[i])) {
            return false;
        }
    }
    return !courseWide(exportFields[index]);
}

// "name": of the field at index, after a comma unless it is the first of its object.
template <std::size_t index>
constexpr auto memberName = [] {
    constexpr std::string_view name = exportFields[index].name;
    constexpr bool first = firstRoundField(index);
    std::array<char, name.size() + (first ? 3 : 4)> text{};
    std::size_t at = 0;
    if (!first) {
        text[at++] = ',';
    }
    text[at++] = '"';
    for (char c : name) {
        text[at++] = c;
    }
    text[at++] = '"';
    text[at++] = ':';
    return text;
}();

template <std::size_t index>
[[gnu::always_inline]] inline char* putMember(char* out, const ExportCourse& course,
                                              const ExportRound& round) {
    constexpr ExportField field = exportFields[index];
    if constexpr (courseWide(field)) {
        return out;
    } else {
        out = putText(out, std::string_view(memberName<index>.data(), memberName<index>.size()));
        return putValue(out, field, fieldValue(field, course, round));
    }
}

template <std::size_t... indices>
char* putRoundMembers(char* out, const ExportCourse& course, const ExportRound& round,
                      std::index_sequence<indices...> /*fields*/) {
    ((out = putMember<indices>(out, course, round)), ...);
    return out;
}

// "name":value of a course-wide field in the head, after a comma unless it is the first.
void appendMember(std::string& out, bool first, const ExportField& field, const FieldValue& value,
                  const ExportCourse& course) {
    out += first ? "\"" : ",\"";
    out += field.name;
    out += "\":";
    const std::size_t start = out.size();
    out.resize(start + valueRoom(field, course) + 1);
    out.resize(static_cast<std::size_t>(putValue(out.data() + start, field, value) - out.data()));
}

}  // namespace

std::string jsonHead(const ExportCourse& course) {
    std::string out = "{";
    const ExportRound noRound;
    bool first = true;
    for (const ExportField& field : exportFields) {
        if (courseWide(field)) {
            appendMember(out, first, field, fieldValue(field, course, noRound), course);
            first = false;
        }
    }
    out += first ? "\"rounds\":[" : ",\"rounds\":[";
    return out;
}

void startJsonRounds(JsonRounds& json, const ExportCourse& course) {
    // ",\n{", "}" and the byte that a number field may write past its end.
    json.roundRoom = 3 + 1 + 1;
    for (const ExportField& field : exportFields) {
        if (!courseWide(field)) {
            json.roundRoom += field.name.size() + 4 + valueRoom(field, course);
        }
    }
}

char* putJsonRound(char* out, bool first, const ExportCourse& course, const ExportRound& round) {
    if (!first) {
        *out++ = ',';
    }
    *out++ = '\n';
    *out++ = '{';
    out = putRoundMembers(out, course, round, std::make_index_sequence<fieldCount>());
    *out++ = '}';
    return out;
}

std::string jsonTail() {
    return "\n]}\n";
}

// CSV rows of rounds. A row is built in place by a walk over the export's fields that the
// compiler unrolls, so that each field costs only its own formatting: a million rows are
// made in well under the time the kernel takes to write them.
#include "tarnwick/export/csv_rounds.h"

#include <utility>

#include "common/number_text.h"

namespace {

constexpr std::size_t fieldCount = exportFields.size();

// Whether the field at index begins a run of course-wide fields, whose text is made once.
constexpr bool beginsCourseRun(std::size_t index) {
    return courseWide(exportFields[index]) && (index == 0 || !courseWide(exportFields[index - 1]));
}

// The run of course-wide fields that the field at index belongs to, counted from 0.
constexpr std::size_t courseRunOf(std::size_t index) {
    std::size_t runs = 0;
    for (std::size_t i = 0; i <= index; ++i) {
        runs += beginsCourseRun(i) ? 1 : 0;
    }
    return runs - 1;
}

// The value of a field, after its separator; nothing for a null.
[[gnu::always_inline]] inline char* putValue(char* out, const ExportField& field,
                                             const FieldValue& value) {
    if (value.null) {
        return out;
    }
    if (field.type != FieldType::text) {
        return putNumberValue(out, field, value);
    }
    return plainText(field) ? putPlainText(out, value.text) : putCsvText(out, value.text);
}

template <std::size_t index>
[[gnu::always_inline]] inline char* putField(char* out, const CsvRounds& csv,
                                             const ExportCourse& course, const ExportRound& round) {
    constexpr ExportField field = exportFields[index];
    if constexpr (beginsCourseRun(index)) {
        return putPaddedText(out, csv.courseRuns[courseRunOf(index)]);
    } else if constexpr (courseWide(field)) {
        return out;
    } else {
        if constexpr (index > 0) {
            *out++ = ',';
        }
        return putValue(out, field, fieldValue(field, course, round));
    }
}

template <std::size_t... indices>
char* putRoundFields(char* out, const CsvRounds& csv, const ExportCourse& course,
                     const ExportRound& round, std::index_sequence<indices...> /*fields*/) {
    ((out = putField<indices>(out, csv, course, round)), ...);
    return out;
}

// The most characters the field takes in a row, after its separator.
std::size_t csvFieldRoom(const ExportField& field, const ExportCourse& course) {
    std::size_t room = fieldTextRoom(field, course);
    return field.type == FieldType::text ? csvTextRoom(room) : room;
}

// Appends the field at index, with its separator, for the round.
void appendField(std::string& text, std::size_t index, const ExportCourse& course,
                 const ExportRound& round) {
    const ExportField& field = exportFields[index];
    const std::size_t start = text.size();
    text.resize(start + 1 + csvFieldRoom(field, course) + 1);
    char* out = text.data() + start;
    if (index > 0) {
        *out++ = ',';
    }
    out = putValue(out, field, fieldValue(field, course, round));
    text.resize(static_cast<std::size_t>(out - text.data()));
}

}  // namespace

std::string csvHeaderRow() {
    std::string row;
    for (const ExportField& field : exportFields) {
        if (!row.empty()) {
            row += ',';
        }
        row += field.name;
    }
    row += "\r\n";
    return row;
}

void startCsvRounds(CsvRounds& csv, const ExportCourse& course) {
    csv.courseRuns.clear();
    // The longest row, and a byte that putIntegerField may write past the end of a field.
    csv.rowRoom = 2 + 1;
    const ExportRound noRound;
    std::string run;
    for (std::size_t index = 0; index < fieldCount; ++index) {
        const ExportField& field = exportFields[index];
        if (!courseWide(field)) {
            csv.rowRoom += 1 + csvFieldRoom(field, course);
            continue;
        }
        if (beginsCourseRun(index)) {
            run.clear();
        }
        appendField(run, index, course, noRound);
        if (index + 1 == fieldCount || !courseWide(exportFields[index + 1])) {
            setPaddedText(csv.courseRuns.emplace_back(), run);
            csv.rowRoom += paddedTextRoom(run.size());
        }
    }
}

char* putCsvRow(char* out, const CsvRounds& csv, const ExportCourse& course,
                const ExportRound& round) {
    char* end = putRoundFields(out, csv, course, round, std::make_index_sequence<fieldCount>());
    *end++ = '\r';
    *end++ = '\n';
    return end;
}

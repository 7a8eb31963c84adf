// The rounds of an archive as CSV, for tarnwick export: RFC 4180 (a header row, fields
// separated by commas, quoted where they hold a comma, a quotation mark or a line end,
// CR LF after each row), in UTF-8. The columns are the export's fields (export_fields.h),
// one row per round; a null value is an empty field, and a text is written by the rule of
// tarnwick/output/csv_text.h.
#pragma once

#include <string>
#include <vector>

#include "tarnwick/export/export_fields.h"
#include "tarnwick/output/csv_text.h"
#include "tarnwick/output/row_text.h"

// What the rows of one export share: the text of each run of course-wide fields, and the
// most characters a row takes.
struct CsvRounds {
    std::vector<PaddedText> courseRuns;
    std::size_t rowRoom = 0;
};

// The header row, with its line end.
std::string csvHeaderRow();
void startCsvRounds(CsvRounds& csv, const ExportCourse& course);
// Writes the round's row, with its line end, at out, which has room for csv.rowRoom
// characters, and returns its end.
char* putCsvRow(char* out, const CsvRounds& csv, const ExportCourse& course,
                const ExportRound& round);

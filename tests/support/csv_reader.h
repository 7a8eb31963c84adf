// A reader of CSV as RFC 4180 lays it down, written from the RFC and not from tarnwick's
// writer, for the tests of the export: fields separated by commas, records ended by CR LF,
// a field in quotation marks may hold commas, CR, LF and doubled quotation marks.
#pragma once

#include <string>
#include <vector>

using CsvRecord = std::vector<std::string>;

// The records of the text. Throws std::runtime_error when the text is not well formed:
// a quotation mark inside an unquoted field, text after a closing quotation mark, an
// unclosed quoted field, a bare CR or LF outside quotation marks, or a last record
// without its CR LF.
std::vector<CsvRecord> readCsv(const std::string& text);

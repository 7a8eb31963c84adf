/*
 * Cuts CSV text into records in one forward pass over a single offset. Each turn of the outer loop
 * reads one field, quoted or not, and then its separator: a comma goes on with the same record, CR
 * LF completes it. Empty text gives no records, and a lone CR LF gives one record holding one
 * empty field.
 */
#include "tests/support/csv_reader.h"

#include <stdexcept>

std::vector<CsvRecord> readCsv(const std::string& text) {
    std::vector<CsvRecord> records;
    CsvRecord record;
    std::string field;
    std::size_t i = 0;
    // Captures i by reference, so the message gives the offset reached when it is called.
    auto fail = [&](const char* what) {
        throw std::runtime_error(std::string(what) + " at offset " + std::to_string(i));
    };
    while (i < text.size()) {
        if (text[i] == '"') {
            ++i;
            for (;;) {
                if (i >= text.size()) {
                    fail("unclosed quoted field");
                }
                // Two marks in a row stand for one, so "a""b" in the text gives a"b.
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
            if (i < text.size() && text[i] != ',' && text[i] != '\r') {
                fail("text after a closing quotation mark");
            }
        } else {
            while (i < text.size() && text[i] != ',' && text[i] != '\r') {
                if (text[i] == '"' || text[i] == '\n') {
                    fail("a quotation mark or line feed in an unquoted field");
                }
                field += text[i++];
            }
        }
        if (i >= text.size()) {
            fail("a last record without CR LF");
        }
        record.push_back(field);
        field.clear();
        if (text[i] == ',') {
            ++i;
            continue;
        }
        if (i + 1 >= text.size() || text[i + 1] != '\n') {
            fail("a CR without LF");
        }
        i += 2;
        records.push_back(record);
        record.clear();
    }
    return records;
}

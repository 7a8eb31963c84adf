// Report files: 8-bit text files with CR LF line ends, written through a buffer and
// replacing a report of the same name whole when they are closed (replacement_file.h): until
// then the old report stays as it was, and a run killed while writing leaves it so. Every
// failure stops the program, naming the file.
#pragma once

#include <string>
#include <string_view>

#include "platform/replacement_file.h"

struct ReportFile {
    ReplacementFile file;
    std::string pending;  // text not yet handed to the system
};

void createReportFile(ReportFile& file, const std::string& name);
void reportWrite(ReportFile& file, std::string_view text);
void reportEndLine(ReportFile& file);  // writes CR LF
// Writes what is pending and gives the report its name.
void closeReportFile(ReportFile& file);
inline bool reportFileIsOpen(const ReportFile& file) {
    return file.file.descriptor >= 0;
}

// Writes the text still pending in every open report file and gives each its name,
// ignoring any failure. The program stop calls it, so that a report stopped halfway holds
// every line written before the stop.
void flushOpenReportFiles();

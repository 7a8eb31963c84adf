// Report files: 8-bit text files with CR LF line ends, created anew (an existing file of
// that name is emptied), written through a buffer, closed. Every failure stops the
// program, naming the file.
#pragma once

#include <string>
#include <string_view>

struct ReportFile {
    int descriptor = -1;
    std::string name;
    std::string pending;  // text not yet handed to the system
};

void createReportFile(ReportFile& file, const std::string& name);
void reportWrite(ReportFile& file, std::string_view text);
void reportEndLine(ReportFile& file);  // writes CR LF
void closeReportFile(ReportFile& file);
inline bool reportFileIsOpen(const ReportFile& file) {
    return file.descriptor >= 0;
}

// Hands the text still pending in every open report file to the system, ignoring any
// failure. The program stop calls it, so that a report stopped halfway holds every line
// written before the stop.
void flushOpenReportFiles();

// Report files: 8-bit text files with CR LF line ends, written through a buffer and
// replacing a report of the same name whole when they are closed (replacement_file.h): until
// then the old report stays as it was, and a run killed while writing leaves it so. Every
// failure stops the program, naming the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/block_writer.h"

inline constexpr std::size_t noReportSlot = static_cast<std::size_t>(-1);

// A report file of the program: which of the program's open reports it is. The reports
// themselves (their new files and the text not yet written) are kept by the platform, so
// that the program stop can finish every open one, whatever became of its handle. A slot
// is used again once its report is closed, under a new generation, so that the handle of
// a closed report never reaches the report that took its slot.
struct ReportFile {
    std::size_t slot = noReportSlot;
    std::uint64_t generation = 0;
};

void createReportFile(ReportFile& file, const std::string& name);
void reportWrite(ReportFile& file, std::string_view text);
void reportEndLine(ReportFile& file);  // writes CR LF
// For a writer that builds its text in place, as the rounds report does for each of its
// lines: room for up to room bytes at the end of the report's text, and the end of what
// was written there, which must follow before anything else is written to the report.
char* beginReportText(ReportFile& file, std::size_t room);
void endReportText(ReportFile& file, const char* end);
// For a writer that makes large blocks of a report's text beside the program, on threads of
// its own: hands the block, which the caller keeps, to the writing thread after what was
// written to the report so far. The block must stay as it is until its ticket is settled
// (settleBlockWrite), or until the report is closed; 0 when it was written at once.
BlockTicket handReportText(ReportFile& file, std::string_view text);
// Writes what is pending and gives the report its name.
void closeReportFile(ReportFile& file);
bool reportFileIsOpen(const ReportFile& file);

// Writes the text still pending in every open report file and gives each its name,
// ignoring any failure, which closes them all. The program stop calls it, so that a report
// stopped halfway holds every line written before the stop.
void flushOpenReportFiles();

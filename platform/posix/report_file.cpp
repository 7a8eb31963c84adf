// Report files on POSIX: text gathered in memory and handed to the system in large
// writes, since a report of a big archive runs to tens of megabytes.
#include "platform/report_file.h"

#include <algorithm>
#include <vector>

#include "platform/program_stop.h"

namespace {

// A report of a million rounds then goes to the system in some eighty writes.
constexpr std::size_t flushThreshold = 1024 * 1024;

// The report files between their create and their close, for the flush at a stop.
std::vector<ReportFile*> openReportFiles;

void flushPending(ReportFile& file) {
    writeReplacement(file.file, file.pending);
    file.pending.clear();
}

}  // namespace

void createReportFile(ReportFile& file, const std::string& name) {
    file.pending.clear();
    beginReplacement(file.file, name);
    file.pending.reserve(flushThreshold + 256);
    openReportFiles.push_back(&file);
}

void reportWrite(ReportFile& file, std::string_view text) {
    file.pending += text;
    if (file.pending.size() >= flushThreshold) {
        flushPending(file);
    }
}

void reportEndLine(ReportFile& file) {
    reportWrite(file, "\r\n");
}

void closeReportFile(ReportFile& file) {
    if (!reportFileIsOpen(file)) {
        return;
    }
    std::erase(openReportFiles, &file);
    flushPending(file);
    // Reports are made again by every run, so they are not synced to the device.
    commitReplacement(file.file, false);
}

void flushOpenReportFiles() {
    // The list is emptied first, so a stop from within a flush cannot come back here.
    std::vector<ReportFile*> files;
    files.swap(openReportFiles);
    for (ReportFile* file : files) {
        // A report whose own write failed was dropped then, and its old file kept.
        if (reportFileIsOpen(*file)) {
            tryWriteReplacement(file->file, file->pending);
            tryCommitReplacement(file->file, false);
        }
        file->pending.clear();
    }
}

// Report files on POSIX: text gathered in memory and handed to the system in large
// writes, since a report of a big archive runs to tens of megabytes.
#include "platform/report_file.h"

#include <cerrno>
#include <vector>

#include "platform/program_stop.h"
#include "platform/replacement_file.h"

namespace {

// A report of a million rounds then goes to the system in some eighty writes.
constexpr std::size_t flushThreshold = 1024 * 1024;

struct OpenReport {
    ReplacementFile file;
    std::string pending;  // text not yet handed to the system
    std::uint64_t generation = 0;
};

// The program's reports by slot, the open ones and those closed since.
std::vector<OpenReport> reports;

bool isOpen(const OpenReport& report) {
    return report.file.descriptor >= 0;
}

bool isHandleOf(const ReportFile& file) {
    return file.slot < reports.size() && reports[file.slot].generation == file.generation;
}

OpenReport& reportOf(const ReportFile& file) {
    if (!isHandleOf(file)) {
        stopOnSystemError(EBADF, "writing", "a report that was closed");
    }
    return reports[file.slot];
}

// Hands the pending text to the system; 0 or the errno of a failure.
int flush(OpenReport& report) {
    int error = tryWriteReplacement(report.file, report.pending);
    report.pending.clear();
    return error;
}

void flushOrStop(OpenReport& report) {
    int error = flush(report);
    if (error != 0) {
        // The report's new file is dropped, so the earlier one stays whole.
        abandonReplacement(report.file);
        stopOnSystemError(error, "writing", report.file.name);
    }
}

}  // namespace

void createReportFile(ReportFile& file, const std::string& name) {
    std::size_t slot = 0;
    while (slot < reports.size() && isOpen(reports[slot])) {
        ++slot;
    }
    if (slot == reports.size()) {
        reports.emplace_back();
    }
    OpenReport& report = reports[slot];
    ++report.generation;
    report.pending.clear();
    beginReplacement(report.file, name);
    file = ReportFile{slot, report.generation};
}

void reportWrite(ReportFile& file, std::string_view text) {
    OpenReport& report = reportOf(file);
    report.pending += text;
    if (report.pending.size() >= flushThreshold) {
        flushOrStop(report);
    }
}

void reportEndLine(ReportFile& file) {
    reportWrite(file, "\r\n");
}

void closeReportFile(ReportFile& file) {
    if (!reportFileIsOpen(file)) {
        return;
    }
    OpenReport& report = reportOf(file);
    flushOrStop(report);
    report.pending = std::string();
    // Reports are made again by every run, so they are not synced to the device.
    commitReplacement(report.file, false);
}

bool reportFileIsOpen(const ReportFile& file) {
    return isHandleOf(file) && isOpen(reports[file.slot]);
}

void flushOpenReportFiles() {
    for (OpenReport& report : reports) {
        if (isOpen(report)) {
            flush(report);
            tryCommitReplacement(report.file, false);
        }
    }
}

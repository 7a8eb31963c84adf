// Report files on POSIX: text gathered in memory and handed to the system in large
// writes, since a report of a big archive runs to tens of megabytes.
#include "platform/report_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/program_stop.h"
#include "platform/replacement_file.h"

namespace {

// A report of a million rounds then goes to the system in some eighty writes.
constexpr std::size_t flushThreshold = 1024 * 1024;
// The text of a report starts in this much memory and grows up to the threshold as it is
// written, so that a small report takes little.
constexpr std::size_t firstCapacity = 64 * 1024;

struct OpenReport {
    ReplacementFile file;
    std::unique_ptr<char[]> text;  // the pending text, not yet handed to the system
    std::size_t used = 0;
    std::size_t capacity = 0;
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
    int error = tryWriteReplacement(report.file, std::string_view(report.text.get(), report.used));
    report.used = 0;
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

// Room for count more bytes of pending text: what is pending goes to the system first when
// the text would pass the threshold, and the memory grows when it has no room.
char* roomFor(OpenReport& report, std::size_t count) {
    if (report.used > 0 && report.used + count > flushThreshold) {
        flushOrStop(report);
    }
    if (report.used + count > report.capacity) {
        std::size_t capacity = std::max({report.used + count, 2 * report.capacity, firstCapacity});
        std::unique_ptr<char[]> text(new char[capacity]);
        if (report.used > 0) {
            std::memcpy(text.get(), report.text.get(), report.used);
        }
        report.text = std::move(text);
        report.capacity = capacity;
    }
    return report.text.get() + report.used;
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
    report.used = 0;
    beginReplacement(report.file, name);
    file = ReportFile{slot, report.generation};
}

void reportWrite(ReportFile& file, std::string_view text) {
    OpenReport& report = reportOf(file);
    if (text.empty()) {
        return;
    }
    std::memcpy(roomFor(report, text.size()), text.data(), text.size());
    report.used += text.size();
}

void reportEndLine(ReportFile& file) {
    reportWrite(file, "\r\n");
}

char* beginReportText(ReportFile& file, std::size_t room) {
    return roomFor(reportOf(file), room);
}

void endReportText(ReportFile& file, const char* end) {
    OpenReport& report = reportOf(file);
    report.used = static_cast<std::size_t>(end - report.text.get());
}

void closeReportFile(ReportFile& file) {
    if (!reportFileIsOpen(file)) {
        return;
    }
    OpenReport& report = reportOf(file);
    flushOrStop(report);
    report.text.reset();
    report.capacity = 0;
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

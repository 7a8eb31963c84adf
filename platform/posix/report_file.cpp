// Report files on POSIX: text gathered in memory and handed to the system in large
// writes, since a report of a big archive runs to tens of megabytes. The full blocks of a
// report are written by the platform's writing thread (block_writer.h), so that the program builds
// a report's next block while the system copies the ones before.
#include "platform/report_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/block_writer.h"
#include "platform/program_stop.h"
#include "platform/replacement_file.h"

namespace {

// A report of a million rounds then goes to the system in some 160 writes.
constexpr std::size_t flushThreshold = 512 * 1024;
// The text of a report starts in this much memory and grows up to the threshold as it is
// written, so that a small report takes little.
constexpr std::size_t firstCapacity = 64 * 1024;

// Text of a report in memory.
struct ReportText {
    std::unique_ptr<char[]> bytes;
    std::size_t used = 0;
    std::size_t capacity = 0;
};

struct OpenReport {
    ReplacementFile file;
    ReportText pending;  // the text not yet handed to the system
    int blockError = 0;  // the errno of a block the thread could not write, or 0
    std::uint64_t generation = 0;
};

// The program's reports by slot, the open ones and those closed since.
std::vector<OpenReport> reports;
// The last blocks handed to the writing thread, whichever report they were of, in a ring:
// the thread holds at most blocksInHand of them, so the ring's next one is written by the
// time it is needed again, and a report's next pending text takes it over.
std::array<ReportText, blocksInHand + 1> handedBlocks;
std::size_t nextHanded = 0;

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

// A report whose block could not be written: its new file is dropped, so the earlier one
// stays whole, and the program stops.
[[noreturn]] void stopOnFailedWrite(OpenReport& report, int error) {
    abandonReplacement(report.file);
    stopOnSystemError(error, "writing", report.file.name);
}

// A report whose block failed, of those the thread has given the outcome of, stops the
// program here.
void stopOnFailedBlocks() {
    for (OpenReport& report : reports) {
        if (isOpen(report) && report.blockError != 0) {
            // The blocks still in hand go first, before the report they go to is dropped.
            settleBlockWrite();
            stopOnFailedWrite(report, report.blockError);
        }
    }
}

// Every block written so far, and the stop of a report whose block failed.
void settleBlocksOrStop() {
    settleBlockWrite();
    stopOnFailedBlocks();
}

// Hands the pending text to the system, waiting until it is written; 0 or the errno of a
// failure.
int writePending(OpenReport& report) {
    int error = tryWriteReplacement(
        report.file, std::string_view(report.pending.bytes.get(), report.pending.used));
    report.pending.used = 0;
    return error;
}

// Hands text to the writing thread for the report; without the thread the text is
// written at once. The report's place in the vector stays while a block is in hand: a new
// report is made only after every block is settled. A report replaces the one of the run
// before, or is soon replaced by the next.
BlockTicket handText(OpenReport& report, std::string_view text) {
    const BlockTicket ticket =
        startBlockWrite(report.file.descriptor, text, report.blockError, true);
    if (ticket == 0) {
        if (int error = tryWriteReplacement(report.file, text); error != 0) {
            stopOnFailedWrite(report, error);
        }
    }
    return ticket;
}

// Hands the pending text to the writing thread; the ring's next block, written by now,
// becomes the pending text's memory.
void writeBlock(std::size_t slot) {
    stopOnFailedBlocks();
    OpenReport& report = reports[slot];
    ReportText& handed = handedBlocks[nextHanded];
    nextHanded = (nextHanded + 1) % handedBlocks.size();
    std::swap(report.pending, handed);
    report.pending.used = 0;
    handText(report, std::string_view(handed.bytes.get(), handed.used));
}

// Room for count more bytes of pending text: what is pending goes to the system first when
// the text would pass the threshold, and the memory grows when it has no room.
char* roomFor(std::size_t slot, std::size_t count) {
    OpenReport& report = reports[slot];
    if (report.pending.used > 0 && report.pending.used + count > flushThreshold) {
        writeBlock(slot);
    }
    ReportText& text = report.pending;
    if (text.used + count > text.capacity) {
        std::size_t capacity = std::max({text.used + count, 2 * text.capacity, firstCapacity});
        std::unique_ptr<char[]> bytes(new char[capacity]);
        if (text.used > 0) {
            std::memcpy(bytes.get(), text.bytes.get(), text.used);
        }
        text.bytes = std::move(bytes);
        text.capacity = capacity;
    }
    return text.bytes.get() + text.used;
}

}  // namespace

void createReportFile(ReportFile& file, const std::string& name) {
    settleBlocksOrStop();
    std::size_t slot = 0;
    while (slot < reports.size() && isOpen(reports[slot])) {
        ++slot;
    }
    if (slot == reports.size()) {
        reports.emplace_back();
    }
    OpenReport& report = reports[slot];
    ++report.generation;
    report.pending.used = 0;
    report.blockError = 0;
    beginReplacement(report.file, name);
    file = ReportFile{slot, report.generation};
}

void reportWrite(ReportFile& file, std::string_view text) {
    OpenReport& report = reportOf(file);
    if (text.empty()) {
        return;
    }
    std::memcpy(roomFor(file.slot, text.size()), text.data(), text.size());
    report.pending.used += text.size();
}

void reportEndLine(ReportFile& file) {
    reportWrite(file, "\r\n");
}

char* beginReportText(ReportFile& file, std::size_t room) {
    reportOf(file);
    return roomFor(file.slot, room);
}

void endReportText(ReportFile& file, const char* end) {
    OpenReport& report = reportOf(file);
    report.pending.used = static_cast<std::size_t>(end - report.pending.bytes.get());
}

void closeReportFile(ReportFile& file) {
    if (!reportFileIsOpen(file)) {
        return;
    }
    settleBlocksOrStop();
    OpenReport& report = reportOf(file);
    int error = writePending(report);
    if (error != 0) {
        stopOnFailedWrite(report, error);
    }
    report.pending = ReportText{};
    // Reports are made again by every run, so they are not synced to the device.
    commitReplacement(report.file, false);
}

BlockTicket handReportText(ReportFile& file, std::string_view text) {
    OpenReport& report = reportOf(file);
    stopOnFailedBlocks();
    if (report.pending.used > 0) {
        writeBlock(file.slot);
    }
    return text.empty() ? 0 : handText(report, text);
}

bool reportFileIsOpen(const ReportFile& file) {
    return isHandleOf(file) && isOpen(reports[file.slot]);
}

void flushOpenReportFiles() {
    settleBlockWrite();
    for (OpenReport& report : reports) {
        if (!isOpen(report)) {
            continue;
        }
        // A report with a block missing, or whose last text the system refused (a full
        // device), is dropped rather than given its name with a gap: the earlier report
        // stays.
        if (report.blockError != 0 || writePending(report) != 0) {
            abandonReplacement(report.file);
            continue;
        }
        tryCommitReplacement(report.file, false);
    }
}

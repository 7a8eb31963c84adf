// Report files on POSIX: text gathered in memory and handed to the system in large
// writes, since a report of a big archive runs to tens of megabytes. The full blocks of a
// report are written by a thread of the platform's own, so that the program builds a
// report's next block while the system copies the one before.
#include "platform/report_file.h"

#include <pthread.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/posix/whole_write.h"
#include "platform/program_stop.h"
#include "platform/replacement_file.h"

namespace {

// A report of a million rounds then goes to the system in some eighty writes.
constexpr std::size_t flushThreshold = 1024 * 1024;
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
    ReportText block;    // the last block handed to the block writer, whose memory is reused
    int blockError = 0;  // the errno of a block the writer could not write, or 0
    std::uint64_t generation = 0;
};

// The program's reports by slot, the open ones and those closed since.
std::vector<OpenReport> reports;

// The thread that writes the reports' full blocks, one at a time. It touches nothing but
// the block in hand and the descriptor it goes to; the outcome goes back to the block's
// report, where the next step of the program acts on a failure as on a write of its own.
// The program waits for the block before it reuses the memory, writes to the report or
// closes it, so a report's text reaches its file in order.
struct BlockWriter {
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool written = true;  // the block in hand, if any, has been written
    bool ending = false;  // the program is ending: the thread returns
    int descriptor = -1;
    std::string_view block;
    std::size_t owner = noReportSlot;  // the slot of the block's report, until settled
    int error = 0;
    pthread_t thread{};

    BlockWriter() = default;
    BlockWriter(const BlockWriter&) = delete;
    BlockWriter& operator=(const BlockWriter&) = delete;
    // At the program's end the thread finishes the block in hand and returns.
    ~BlockWriter() {
        if (started) {
            {
                std::lock_guard lock(mutex);
                ending = true;
            }
            changed.notify_all();
            pthread_join(thread, nullptr);
        }
    }
};

// After the reports, so that it is ended first at the program's end.
BlockWriter blockWriter;

// The writing thread needs little stack; a small one keeps its address space small too, for
// a program run under a limit of it.
constexpr std::size_t blockWriterStack = 256 * 1024;

void* writeBlocks(void* /*unused*/) {
    BlockWriter& writer = blockWriter;
    std::unique_lock lock(writer.mutex);
    while (true) {
        writer.changed.wait(lock, [&] { return !writer.written || writer.ending; });
        if (writer.written) {
            return nullptr;
        }
        lock.unlock();
        int error = writeWhole(writer.descriptor, writer.block);
        lock.lock();
        writer.error = error;
        writer.written = true;
        writer.changed.notify_all();
    }
}

// Starts the thread when it is first needed; false when the system refuses one, and the
// blocks are then written by the program itself.
bool blockWriterRunning() {
    BlockWriter& writer = blockWriter;
    if (!writer.started) {
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_attr_setstacksize(&attributes, blockWriterStack);
        writer.started = pthread_create(&writer.thread, &attributes, writeBlocks, nullptr) == 0;
        pthread_attr_destroy(&attributes);
    }
    return writer.started;
}

// Waits until the block in hand is written and gives its outcome to its report.
void settleBlock() {
    BlockWriter& writer = blockWriter;
    if (!writer.started) {
        return;
    }
    std::unique_lock lock(writer.mutex);
    writer.changed.wait(lock, [&] { return writer.written; });
    if (writer.owner != noReportSlot) {
        if (writer.error != 0) {
            reports[writer.owner].blockError = writer.error;
        }
        writer.owner = noReportSlot;
    }
}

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

// Every block written so far; a report whose block failed stops the program here.
void settleBlocksOrStop() {
    settleBlock();
    for (OpenReport& report : reports) {
        if (isOpen(report) && report.blockError != 0) {
            stopOnFailedWrite(report, report.blockError);
        }
    }
}

// Hands the pending text to the system, waiting until it is written; 0 or the errno of a
// failure.
int writePending(OpenReport& report) {
    int error = tryWriteReplacement(
        report.file, std::string_view(report.pending.bytes.get(), report.pending.used));
    report.pending.used = 0;
    return error;
}

// Hands the pending text to the block writer, whose last block's memory becomes the
// pending text's; without the thread the text is written at once.
void writeBlock(std::size_t slot) {
    settleBlocksOrStop();
    OpenReport& report = reports[slot];
    if (!blockWriterRunning()) {
        int error = writePending(report);
        if (error != 0) {
            stopOnFailedWrite(report, error);
        }
        return;
    }
    std::swap(report.pending, report.block);
    report.pending.used = 0;
    BlockWriter& writer = blockWriter;
    {
        std::lock_guard lock(writer.mutex);
        writer.descriptor = report.file.descriptor;
        writer.block = std::string_view(report.block.bytes.get(), report.block.used);
        writer.owner = slot;
        writer.written = false;
    }
    writer.changed.notify_all();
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
    report.block = ReportText{};
    // Reports are made again by every run, so they are not synced to the device.
    commitReplacement(report.file, false);
}

bool reportFileIsOpen(const ReportFile& file) {
    return isHandleOf(file) && isOpen(reports[file.slot]);
}

void flushOpenReportFiles() {
    settleBlock();
    for (OpenReport& report : reports) {
        if (!isOpen(report)) {
            continue;
        }
        // A report with a block missing is dropped rather than given its name with a gap.
        if (report.blockError != 0) {
            abandonReplacement(report.file);
            continue;
        }
        writePending(report);
        tryCommitReplacement(report.file, false);
    }
}

// Report files on POSIX: text gathered in memory and handed to the system in large
// writes, since a report of a big archive runs to tens of megabytes.
#include "platform/report_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/program_stop.h"

namespace {

// A report of a million rounds then goes to the system in some eighty writes.
constexpr std::size_t flushThreshold = 1024 * 1024;

// The report files between their create and their close, for the flush at a stop.
std::vector<ReportFile*> openReportFiles;

void flushPending(ReportFile& file) {
    std::size_t done = 0;
    while (done < file.pending.size()) {
        ssize_t count =
            ::write(file.descriptor, file.pending.data() + done, file.pending.size() - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            // A write that makes no progress means the device is full.
            stopOnSystemError(count == 0 ? ENOSPC : errno, "writing", file.name);
        }
        done += static_cast<std::size_t>(count);
    }
    file.pending.clear();
}

}  // namespace

void createReportFile(ReportFile& file, const std::string& name) {
    file.name = name;
    file.pending.clear();
    do {
        file.descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    } while (file.descriptor < 0 && errno == EINTR);
    if (file.descriptor < 0) {
        stopOnSystemError(errno, "creating", name);
    }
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
    if (file.descriptor < 0) {
        return;
    }
    flushPending(file);
    std::erase(openReportFiles, &file);
    int descriptor = file.descriptor;
    file.descriptor = -1;
    if (::close(descriptor) != 0) {
        stopOnSystemError(errno, "closing", file.name);
    }
}

void flushOpenReportFiles() {
    // A file whose write failed is dropped first, so a stop from within a flush cannot
    // come back here for the same file.
    std::vector<ReportFile*> files;
    files.swap(openReportFiles);
    for (ReportFile* file : files) {
        std::size_t done = 0;
        while (done < file->pending.size()) {
            ssize_t count =
                ::write(file->descriptor, file->pending.data() + done, file->pending.size() - done);
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count <= 0) {
                break;
            }
            done += static_cast<std::size_t>(count);
        }
        file->pending.clear();
    }
}

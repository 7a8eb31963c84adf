// Standard output on POSIX: one program-wide buffer written to descriptor 1.
#include "platform/standard_output.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "platform/posix/whole_write.h"
#include "platform/program_stop.h"

static_assert(standardOutputDescriptor == STDOUT_FILENO &&
              standardErrorDescriptor == STDERR_FILENO);

namespace {

constexpr std::size_t flushThreshold = 1024 * 1024;

std::string pending;

}  // namespace

void standardOutputWrite(std::string_view text) {
    pending += text;
    if (pending.size() >= flushThreshold) {
        flushStandardOutput();
    }
}

void flushStandardOutput() {
    int error = writeWhole(STDOUT_FILENO, pending);
    // What could not be written is dropped, so that the stop does not try again.
    pending.clear();
    endWhenTheReaderClosed(error);
    if (error != 0) {
        stopOnSystemError(error, "writing", "standard output");
    }
}

void endQuietlyWhenTheReaderCloses() {
    std::signal(SIGPIPE, SIG_IGN);
}

std::size_t standardOutputColumns() {
    winsize size{};
    if (isatty(STDOUT_FILENO) == 0 || ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) {
        return 0;
    }
    return size.ws_col;
}

// Standard output on POSIX: one program-wide buffer written to descriptor 1.
#include "platform/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/program_stop.h"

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
    std::size_t done = 0;
    while (done < pending.size()) {
        ssize_t count = ::write(STDOUT_FILENO, pending.data() + done, pending.size() - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            int error = count == 0 ? ENOSPC : errno;
            // What could not be written is dropped, so that the stop does not try again.
            pending.clear();
            stopOnSystemError(error, "writing", "standard output");
        }
        done += static_cast<std::size_t>(count);
    }
    pending.clear();
}

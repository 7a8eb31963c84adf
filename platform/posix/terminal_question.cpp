// The question on /dev/tty, the controlling terminal of the process.
#include "platform/terminal_question.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/program_stop.h"

namespace {

// Talks to the user through the controlling terminal, so question and answer bypass redirected
// standard input and output. A terminal that cannot be opened is a plain false to the availability
// check, but stops the program once a question is asked.
constexpr const char* terminalPath = "/dev/tty";
constexpr const char* terminalName = "the terminal /dev/tty";

int openTerminal() {
    int descriptor;
    do {
        descriptor = ::open(terminalPath, O_RDWR | O_NOCTTY | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

}  // namespace

bool terminalAvailable() {
    int descriptor = openTerminal();
    if (descriptor < 0) {
        return false;
    }
    ::close(descriptor);
    return true;
}

std::string askOnTerminal(std::string_view question) {
    int descriptor = openTerminal();
    if (descriptor < 0) {
        stopOnSystemError(errno, "opening", terminalName);
    }
    while (!question.empty()) {
        ssize_t written = ::write(descriptor, question.data(), question.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A write of zero bytes sets no errno, so EIO is reported for it; retrying could loop
        // forever.
        if (written <= 0) {
            stopOnSystemError(written == 0 ? EIO : errno, "writing", terminalName);
        }
        question.remove_prefix(static_cast<std::size_t>(written));
    }
    std::string line;
    for (;;) {
        char byte = 0;
        // Taking one byte at a time leaves whatever follows the newline for the next reader.
        ssize_t count = ::read(descriptor, &byte, 1);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            stopOnSystemError(errno, "reading", terminalName);
        }
        // End of input also ends the answer: "y" and then the end gives "y", and an immediate end
        // gives the same empty string as a bare Enter.
        if (count == 0 || byte == '\n') {
            break;
        }
        line += byte;
    }
    ::close(descriptor);
    return line;
}

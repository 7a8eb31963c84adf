// Whether /dev/tty, the controlling terminal of the process, opens.
#include "platform/terminal_question.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr const char* terminalPath = "/dev/tty";

// The caller owns the descriptor and must close it; a negative one means the open failed for a
// reason other than an interrupting signal.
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
    // A process without a controlling terminal ends here, since opening /dev/tty then fails.
    if (descriptor < 0) {
        return false;
    }
    ::close(descriptor);
    return true;
}

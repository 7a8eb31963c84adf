/*
 * The constructor arms one file-wide record and the destructor disarms it; the replaced write
 * consults that record on each call, so only one WriteFailure can be in force at a time.
 */
#include "tests/support/write_failure.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace {

struct FailingWrite {
    std::atomic<WriteFailure*> failure = nullptr;
    int errnoValue = 0;
    int failingCall = 0;
    bool onlyThatCall = false;
};
FailingWrite failing;

// A bad descriptor fails fstat and counts as not regular, so its write goes uncounted to the
// system for the real error.
bool intoRegularFile(int descriptor) {
    struct stat status {};
    return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

WriteFailure::WriteFailure(int errnoValue, int failingCall, bool onlyThatCall) {
    failing.errnoValue = errnoValue;
    failing.failingCall = failingCall;
    failing.onlyThatCall = onlyThatCall;
    // Stored last, so that a thread whose write sees this pointer also sees the settings above.
    failing.failure = this;
}

WriteFailure::~WriteFailure() {
    failing.failure = nullptr;
}

// Takes the place of the C library's write in every test program.
extern "C" ssize_t write(int descriptor, const void* bytes, size_t count) {
    WriteFailure* failure = failing.failure;
    if (failure != nullptr && intoRegularFile(descriptor)) {
        int call = ++failure->calls;
        // With failingCall 2, calls 2, 3 and on fail; with onlyThatCall, call 3 goes through
        // again.
        bool fails =
            failing.onlyThatCall ? call == failing.failingCall : call >= failing.failingCall;
        if (fails) {
            errno = failing.errnoValue;
            return -1;
        }
    }
    // Asks the kernel directly, as calling write here would recurse.
    return syscall(SYS_write, descriptor, bytes, count);
}

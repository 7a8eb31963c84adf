/*
 * Replaces fsync with a version that consults one global setting, filled by the SyncFailure
 * constructor and cleared by its destructor, so only one object can be in force at a time.
 */
#include "tests/support/sync_failure.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

struct FailingSync {
    SyncFailure* failure = nullptr;
    int errnoValue = 0;
    int failingCall = 0;
    std::function<void()> beforeFailing;
};
FailingSync failing;

}  // namespace

SyncFailure::SyncFailure(int errnoValue, int failingCall, std::function<void()> beforeFailing) {
    failing = FailingSync{this, errnoValue, failingCall, std::move(beforeFailing)};
}

SyncFailure::~SyncFailure() {
    failing = FailingSync{};
}

// Takes the place of the C library's fsync in every test program that uses SyncFailure.
extern "C" int fsync(int descriptor) {
    if (failing.failure != nullptr) {
        int call = ++failing.failure->calls;
        if (failing.failingCall == 0 || call == failing.failingCall) {
            if (failing.beforeFailing) {
                // Emptied before it runs, so an fsync made inside the action cannot start it
                // again.
                std::function<void()> action = std::exchange(failing.beforeFailing, {});
                action();
            }
            // Set after the action, whose own calls may change errno.
            errno = failing.errnoValue;
            return -1;
        }
    }
    return static_cast<int>(syscall(SYS_fsync, descriptor));
}

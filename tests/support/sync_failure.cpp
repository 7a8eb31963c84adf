#include "tests/support/sync_failure.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace {
int failingSyncErrno = 0;
}  // namespace

SyncFailure::SyncFailure(int errnoValue) {
    failingSyncErrno = errnoValue;
}

SyncFailure::~SyncFailure() {
    failingSyncErrno = 0;
}

// Takes the place of the C library's fsync in every test program that uses SyncFailure.
extern "C" int fsync(int descriptor) {
    if (failingSyncErrno != 0) {
        errno = failingSyncErrno;
        return -1;
    }
    return static_cast<int>(syscall(SYS_fsync, descriptor));
}

#include "tests/support/link_failure.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
int failingLinkErrno = 0;
}  // namespace

LinkFailure::LinkFailure(int errnoValue) {
    failingLinkErrno = errnoValue;
}

LinkFailure::~LinkFailure() {
    failingLinkErrno = 0;
}

// These take the place of the C library's link and linkat in every test program.
extern "C" int linkat(int fromDirectory, const char* from, int toDirectory, const char* to,
                      int flags) {
    if (failingLinkErrno != 0) {
        errno = failingLinkErrno;
        return -1;
    }
    return static_cast<int>(syscall(SYS_linkat, fromDirectory, from, toDirectory, to, flags));
}

extern "C" int link(const char* from, const char* to) {
    return linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
}

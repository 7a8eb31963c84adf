#include "tests/support/no_temporary_files.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>

namespace {
bool refusing = false;
}  // namespace

NoTemporaryFiles::NoTemporaryFiles() {
    refusing = true;
}

NoTemporaryFiles::~NoTemporaryFiles() {
    refusing = false;
}

// Takes the place of the C library's open in every test program that uses
// NoTemporaryFiles.
extern "C" int open(const char* path, int flags, ...) {
    // The mode is there only when the flags ask for a new file. (The analyzer does not see
    // the va_start of a function that the C library declares.)
    mode_t mode = 0;
    va_list arguments;
    va_start(arguments, flags);
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        mode = static_cast<mode_t>(
            va_arg(arguments, int));  // NOLINT(clang-analyzer-valist.Uninitialized)
    }
    va_end(arguments);
    if (refusing && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return static_cast<int>(syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}

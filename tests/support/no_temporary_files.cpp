#include "tests/support/no_temporary_files.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>

#include "tests/support/open_call.h"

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
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = openMode(flags, arguments);
    va_end(arguments);
    if (refusing && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return systemOpen(path, flags, mode);
}

// What a seam of the tests that stands in for the C library's open needs: the mode that
// follows the flags when they ask for a new file, and the system call itself, so that the
// seams of the test programs (no_temporary_files.h) and of the test builds of the programs
// (program_faults.h) open alike.
#pragma once

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdarg>

// The mode among the arguments of open that follow the flags. (The analyzer does not see
// the va_start of a function that the C library declares.)
inline mode_t openMode(int flags, va_list arguments) {
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        return static_cast<mode_t>(
            va_arg(arguments, int));  // NOLINT(clang-analyzer-valist.Uninitialized)
    }
    return 0;
}

inline int systemOpen(const char* path, int flags, mode_t mode) {
    return static_cast<int>(syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}

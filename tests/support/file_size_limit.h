// A lowered limit on the size of the files this process (and the programs it starts
// meanwhile) may write. A write past it fails with EFBIG after writing what fits, as a
// full device refuses it, instead of raising SIGXFSZ. Both are restored when it goes.
#pragma once

#include <signal.h>
#include <sys/resource.h>

struct FileSizeLimit {
    rlimit saved{};
    struct sigaction savedAction {};

    explicit FileSizeLimit(rlim_t limit);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
};

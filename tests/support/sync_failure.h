// A sync that the device refuses, for the tests of what a failed sync undoes: while a
// SyncFailure lives, every fsync of the test process fails with its errno. The test
// program's own fsync stands in for the system's (the link-time seam of the test build).
#pragma once

struct SyncFailure {
    explicit SyncFailure(int errnoValue);
    ~SyncFailure();
    SyncFailure(const SyncFailure&) = delete;
    SyncFailure& operator=(const SyncFailure&) = delete;
};

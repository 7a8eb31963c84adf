// A sync that the device refuses, for the tests of what a failed sync undoes: while a
// SyncFailure lives, the fsync calls of the test process fail with its errno: every one,
// or only the one counted by failingCall (1 for the first fsync after it was made), the
// others going through to the system. beforeFailing, when given, runs at the failing call
// before it fails, so that a test can act while the code waits on its sync (start another
// run, change the file). The test program's own fsync stands in for the system's (the
// link-time seam of the test build).
#pragma once

#include <functional>

struct SyncFailure {
    explicit SyncFailure(int errnoValue, int failingCall = 0,
                         std::function<void()> beforeFailing = {});
    ~SyncFailure();
    SyncFailure(const SyncFailure&) = delete;
    SyncFailure& operator=(const SyncFailure&) = delete;

    int calls = 0;  // the fsync calls made while it lives
};

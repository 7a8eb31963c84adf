// A device that refuses writes, for the tests of what a failed write leaves: while a
// WriteFailure lives, the writes of the test process into regular files fail with its
// errno: every one from the failingCall-th on (1 for the first write after it was made),
// as a full device refuses them, or only that one when onlyThatCall is set, as a device
// with one bad block does. Writes into anything else (the test's own output, pipes, a
// terminal) go through. The test program's own write stands in for the system's (the
// link-time seam of the test build), in every thread.
#pragma once

#include <atomic>

struct WriteFailure {
    explicit WriteFailure(int errnoValue, int failingCall = 1, bool onlyThatCall = false);
    ~WriteFailure();
    WriteFailure(const WriteFailure&) = delete;
    WriteFailure& operator=(const WriteFailure&) = delete;

    std::atomic<int> calls = 0;  // the writes into regular files made while it lives
};

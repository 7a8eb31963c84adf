// An exclusive lock of the test's own on a file, as another run of the suite holds the
// records file's lock while it appends or rewrites it; let go at release or when it goes.
#pragma once

#include <string>

struct HeldLock {
    int descriptor = -1;

    explicit HeldLock(const std::string& name);
    ~HeldLock();
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    void release();
};

/*
 * Takes an exclusive flock on an existing file, waiting while another holder has it, and gives it
 * up by closing the descriptor.
 */
#include "tests/support/held_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

HeldLock::HeldLock(const std::string& name) {
    descriptor = open(name.c_str(), O_RDWR | O_CLOEXEC);
    EXPECT_GE(descriptor, 0) << name;
    EXPECT_EQ(flock(descriptor, LOCK_EX), 0);
}

HeldLock::~HeldLock() {
    release();
}

void HeldLock::release() {
    if (descriptor >= 0) {
        close(descriptor);
        descriptor = -1;
    }
}

// The owner and group the code gives its files, seen from the test: while an OwnerChanges
// lives, every fchown and chown of the test process is noted (which file, the owner and
// group asked for) and then passed on to the system, or refused with the errno given, as
// the system refuses a user who may not give a file away. The tests run in a user namespace
// where no other owner exists to be given, so this is how they see that a replaced file is
// asked to keep its owner. The test program's own fchown and chown stand in for the
// system's.
#pragma once

#include <cstdint>
#include <vector>

struct OwnerChange {
    std::uint64_t device = 0;  // the file asked, as the system tells files apart
    std::uint64_t inode = 0;
    unsigned owner = 0;
    unsigned group = 0;
    unsigned modeBefore = 0;  // its permission bits when it was asked
    unsigned links = 0;       // the names it had then (0 for a file not linked in yet)
};

struct OwnerChanges {
    std::vector<OwnerChange> asked;

    explicit OwnerChanges(int refuseWith = 0);
    ~OwnerChanges();
    OwnerChanges(const OwnerChanges&) = delete;
    OwnerChanges& operator=(const OwnerChanges&) = delete;
};

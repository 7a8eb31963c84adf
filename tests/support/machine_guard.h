// What lies outside the tests' scratch folders and a test that runs as the machine's root
// could change by mistake (a fault that chmods its output, a device bound over a scratch
// file): the mode, owner, group and kind of the machine's device nodes and of the folder
// the scratch folders are made in. Every test program (add_test_program links the guard
// into each) notes them when it starts and fails when any of them differs at its end,
// naming what changed, so that a fault of the code under test that changes the machine is
// never passed over.
#pragma once

#include <string>
#include <vector>

struct GuardedEntry {
    std::string path;
    bool present = false;
    unsigned mode = 0;  // the kind and the permission bits
    unsigned owner = 0;
    unsigned group = 0;
    unsigned long long device = 0;  // of a device node, which device it is
    bool operator==(const GuardedEntry&) const = default;
};

// The entries as they are now.
std::vector<GuardedEntry> guardedEntries();

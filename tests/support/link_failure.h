// A file system without hard links (FAT-like media), for the tests of what the code does
// without them: while a LinkFailure lives, every link and linkat of the test process fails
// with its errno, EPERM by default, as such a file system refuses them. The test program's
// own link and linkat stand in for the system's (the link-time seam of the test build).
#pragma once

#include <cerrno>

struct LinkFailure {
    explicit LinkFailure(int errnoValue = EPERM);
    ~LinkFailure();
    LinkFailure(const LinkFailure&) = delete;
    LinkFailure& operator=(const LinkFailure&) = delete;
};

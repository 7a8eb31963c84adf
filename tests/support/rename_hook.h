// Another program at work while the code moves a file: while a RenameHook lives, its action
// runs once, just before the renameCall-th rename of the test process (rename and renameat2
// alike, 1 for the first after it was made), which then goes on as asked. The test program's
// own rename and renameat2 stand in for the system's (the link-time seam of the test build).
#pragma once

#include <functional>

struct RenameHook {
    RenameHook(int renameCall, std::function<void()> action);
    ~RenameHook();
    RenameHook(const RenameHook&) = delete;
    RenameHook& operator=(const RenameHook&) = delete;

    int calls = 0;  // the renames made while it lives
};

/*
 * Rename calls pass through one shared slot, filled by the living RenameHook and emptied by its
 * destructor, before going to the kernel by raw system call.
 */
#include "tests/support/rename_hook.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <utility>

namespace {

struct Hook {
    RenameHook* hook = nullptr;
    int renameCall = 0;
    std::function<void()> action;
};
Hook hooked;

void beforeRename() {
    // Counted before the system call, so a rename that then fails counts too.
    if (hooked.hook != nullptr && ++hooked.hook->calls == hooked.renameCall && hooked.action) {
        // Moved out first, so the function outlives its own run even if it ends the hook.
        std::function<void()> action = std::exchange(hooked.action, {});
        action();
    }
}

}  // namespace

RenameHook::RenameHook(int renameCall, std::function<void()> action) {
    hooked = Hook{this, renameCall, std::move(action)};
}

RenameHook::~RenameHook() {
    hooked = Hook{};
}

// These take the place of the C library's rename and renameat2 in every test program that
// uses RenameHook.
extern "C" int renameat2(int fromDirectory, const char* from, int toDirectory, const char* to,
                         unsigned int flags) {
    beforeRename();
    return static_cast<int>(syscall(SYS_renameat2, fromDirectory, from, toDirectory, to, flags));
}

extern "C" int rename(const char* from, const char* to) {
    beforeRename();
    // Going through renameat2 above would count this rename twice.
    return static_cast<int>(syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
}

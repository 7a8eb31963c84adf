#include "tests/support/owner_changes.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace {
OwnerChanges* watching = nullptr;
int refusal = 0;
}  // namespace

OwnerChanges::OwnerChanges(int refuseWith) {
    watching = this;
    refusal = refuseWith;
}

OwnerChanges::~OwnerChanges() {
    watching = nullptr;
    refusal = 0;
}

// Takes the place of the C library's fchown in every test program.
extern "C" int fchown(int descriptor, uid_t owner, gid_t group) {
    if (watching != nullptr) {
        struct stat status {};
        fstat(descriptor, &status);
        watching->asked.push_back({static_cast<std::uint64_t>(status.st_dev),
                                   static_cast<std::uint64_t>(status.st_ino), owner, group,
                                   static_cast<unsigned>(status.st_mode & 07777),
                                   static_cast<unsigned>(status.st_nlink)});
        if (refusal != 0) {
            errno = refusal;
            return -1;
        }
    }
    return static_cast<int>(syscall(SYS_fchown, descriptor, owner, group));
}

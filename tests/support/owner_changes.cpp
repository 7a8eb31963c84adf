#include "tests/support/owner_changes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace {
OwnerChanges* watching = nullptr;
int refusal = 0;

// Notes the change asked for the file of that status; false when it is to be refused.
bool noteChange(const struct stat& status, uid_t owner, gid_t group) {
    watching->asked.push_back({static_cast<std::uint64_t>(status.st_dev),
                               static_cast<std::uint64_t>(status.st_ino), owner, group,
                               static_cast<unsigned>(status.st_mode & 07777),
                               static_cast<unsigned>(status.st_nlink)});
    if (refusal != 0) {
        errno = refusal;
        return false;
    }
    return true;
}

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
        if (!noteChange(status, owner, group)) {
            return -1;
        }
    }
    return static_cast<int>(syscall(SYS_fchown, descriptor, owner, group));
}

// And chown, which follows links as the system's does.
extern "C" int chown(const char* path, uid_t owner, gid_t group) {
    if (watching != nullptr) {
        struct stat status {};
        stat(path, &status);
        if (!noteChange(status, owner, group)) {
            return -1;
        }
    }
    return static_cast<int>(syscall(SYS_fchownat, AT_FDCWD, path, owner, group, 0));
}

#include "tests/support/machine_guard.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace {

std::vector<std::string> guardedPaths() {
    return {"/dev/null", "/dev/full",    "/dev/zero",
            "/dev/tty",  "/dev/urandom", std::filesystem::temp_directory_path().string()};
}

GuardedEntry entryOf(const std::string& path) {
    GuardedEntry entry;
    entry.path = path;
    struct stat status {};
    if (lstat(path.c_str(), &status) == 0) {
        entry.present = true;
        entry.mode = status.st_mode;
        entry.owner = status.st_uid;
        entry.group = status.st_gid;
        entry.device = S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) ? status.st_rdev : 0;
    }
    return entry;
}

class MachineGuard : public ::testing::Environment {
public:
    void SetUp() override { before = guardedEntries(); }

    void TearDown() override {
        const std::vector<GuardedEntry> after = guardedEntries();
        for (std::size_t k = 0; k < before.size() && k < after.size(); ++k) {
            const GuardedEntry& was = before[k];
            const GuardedEntry& is = after[k];
            if (was == is) {
                continue;
            }
            ADD_FAILURE() << was.path << " changed outside the scratch folders: mode " << std::oct
                          << was.mode << " owner " << std::dec << was.owner << ":" << was.group
                          << " became mode " << std::oct << is.mode << " owner " << std::dec
                          << is.owner << ":" << is.group;
            // Put back what can be put back, so that the machine is left as it was.
            if (was.present && is.present && (was.mode & S_IFMT) == (is.mode & S_IFMT)) {
                static_cast<void>(lchown(was.path.c_str(), was.owner, was.group));
                static_cast<void>(chmod(was.path.c_str(), was.mode & 07777));
            }
        }
    }

private:
    std::vector<GuardedEntry> before;
};

}  // namespace

std::vector<GuardedEntry> guardedEntries() {
    std::vector<GuardedEntry> entries;
    for (const std::string& path : guardedPaths()) {
        entries.push_back(entryOf(path));
    }
    return entries;
}

namespace {
// Registered before main, in every test program.
[[maybe_unused]] ::testing::Environment* const machineGuard =
    ::testing::AddGlobalTestEnvironment(new MachineGuard);
}  // namespace

#include "tests/support/machine_guard.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
            // Only said: a test program never writes to the machine's nodes itself, not even
            // to put one back (under a parallel run it would put back what another program
            // changed, and as root it could not know the node's true mode).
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

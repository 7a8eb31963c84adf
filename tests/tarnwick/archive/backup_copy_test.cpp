// The backup that repair and remove keep: it has the archive's mode, and is asked to take
// its owner and group before it has any name, so that the backup of a private archive is
// never open to others; in process through the owner-change seam, with and without hard
// links, and end to end through both subcommands.
#include "tarnwick/archive/backup_copy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>

#include "tests/support/link_failure.h"
#include "tests/support/owner_changes.h"
#include "tests/support/tarnwick_runs.h"

namespace {

using Lines = std::vector<std::string>;

struct stat statusOf(const std::string& name) {
    struct stat status {};
    EXPECT_EQ(stat(name.c_str(), &status), 0) << name;
    return status;
}

TEST(BackupCopy, TakesTheArchivesOwnerGroupAndModeBeforeItHasAName) {
    for (unsigned mode : {0600u, 0640u, 0664u}) {
        for (bool withLinks : {true, false}) {
            for (int refusal : {0, EPERM}) {
                SCOPED_TRACE(testing::Message()
                             << "mode " << std::oct << mode << (withLinks ? "" : ", no hard links")
                             << (refusal == 0 ? "" : ", the owner may not be set"));
                ScratchDir dir;
                const Bytes archive = hillArchive();
                writeWholeFile("HILL.REC", archive);
                ASSERT_EQ(chmod("HILL.REC", mode), 0);
                const struct stat old = statusOf("HILL.REC");
                std::optional<LinkFailure> noLinks;
                if (!withLinks) {
                    noLinks.emplace();
                }
                ByteFile file;
                openByteFileForReadingOrStop(file, "HILL.REC");
                std::string backup;
                OwnerChanges changes(refusal);

                backup = makeBackupCopy(file);

                closeByteFile(file);
                EXPECT_EQ(backup, "HILL.REC.bak");
                EXPECT_EQ(readWholeFile("HILL.REC.bak"), archive);
                const struct stat now = statusOf("HILL.REC.bak");
                EXPECT_EQ(now.st_mode & 07777, mode);
                EXPECT_EQ(now.st_uid, old.st_uid);
                EXPECT_EQ(now.st_gid, old.st_gid);
                ASSERT_FALSE(changes.asked.empty());
                const OwnerChange& last = changes.asked.back();
                EXPECT_EQ(last.inode, static_cast<std::uint64_t>(now.st_ino));
                EXPECT_EQ(last.owner, old.st_uid);
                EXPECT_EQ(last.group, old.st_gid);
                for (const OwnerChange& change : changes.asked) {
                    EXPECT_TRUE(change.links == 0 || (change.modeBefore & 0077) == 0)
                        << change.links << " names, mode " << std::oct << change.modeBefore;
                }
                EXPECT_EQ(directoryEntries("."), (Lines{"HILL.REC", "HILL.REC.bak"}));
            }
        }
    }
}

// What the user sees: a private archive's backup is as private, whichever subcommand
// makes it.
TEST(BackupCopy, TheBackupOfRepairAndRemoveHasTheArchivesMode) {
    for (unsigned mode : {0600u, 0640u}) {
        for (const std::string& subcommand : {std::string("repair"), std::string("remove")}) {
            SCOPED_TRACE(testing::Message() << subcommand << ", mode " << std::oct << mode);
            ScratchDir dir;
            const Bytes archive =
                subcommand == "repair" ? cutShort(hillArchive(), 3) : hillArchive();
            writeWholeFile("HILL.REC", archive);
            ASSERT_EQ(chmod("HILL.REC", mode), 0);
            std::vector<std::string> arguments = {subcommand, "HILL", "--quiet"};
            if (subcommand == "remove") {
                arguments.insert(arguments.end(), {"2", "--yes"});
            }
            CommandRun run = runTarnwick(arguments, dir);
            EXPECT_EQ(run.exitStatus, 0) << run.standardError;
            EXPECT_EQ(readWholeFile("HILL.REC.bak"), archive);
            EXPECT_EQ(statusOf("HILL.REC.bak").st_mode & 07777, mode);
            EXPECT_EQ(statusOf("HILL.REC").st_mode & 07777, mode);
        }
    }
}

}  // namespace

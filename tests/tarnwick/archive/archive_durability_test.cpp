// What each sync of tarnwick's rewrites promises, and the rewrites on a file system without
// hard links. Every sync is made to fail in turn (the test build of tarnwick, whose fsync,
// link and open fail as the test asks): the run stops with the error, the archive is whole
// (the old one until the new one has its name, and the old one is then whole in the
// backup), and no file of ours is left behind.
#include <gtest/gtest.h>

#include <cerrno>

#include "tests/support/program_faults.h"
#include "tests/support/tarnwick_runs.h"

namespace {

using Names = std::vector<std::string>;

CommandRun runFaultyTarnwick(const std::string& faults, const std::vector<std::string>& arguments,
                             const ScratchDir& dir) {
    ProgramFaults programFaults(faults);
    return runCommand(simulatedClockProgramPath("tarnwick"), arguments, dir.path.string());
}

// What the archive is after the run: the old one, or the new one that the run made.
enum class Archive { old, rewritten };

struct SyncCase {
    const char* what;
    std::vector<std::string> arguments;
    int failingSync;
    const char* message;
    Archive archive;
    bool backupKept;
};

const SyncCase syncCases[] = {
    {"remove: the backup's sync before it has its name",
     {"remove", "HILL", "2", "--yes", "--quiet"},
     1,
     "tarnwick: error 5 syncing HILL.REC.bak: Input/output error\n",
     Archive::old,
     false},
    {"remove: the backup's directory after it has its name",
     {"remove", "HILL", "2", "--yes", "--quiet"},
     2,
     "tarnwick: error 5 syncing the directory of HILL.REC.bak: Input/output error\n",
     Archive::old,
     true},
    {"remove: the new archive's sync before the rename",
     {"remove", "HILL", "2", "--yes", "--quiet"},
     3,
     "tarnwick: error 5 writing HILL.REC: Input/output error\n",
     Archive::old,
     true},
    {"remove: the directory's sync after the rename",
     {"remove", "HILL", "2", "--yes", "--quiet"},
     4,
     "tarnwick: error 5 writing HILL.REC: Input/output error\n",
     Archive::rewritten,
     true},
    {"repair: the backup's sync before it has its name",
     {"repair", "HILL", "--quiet"},
     1,
     "tarnwick: error 5 syncing HILL.REC.bak: Input/output error\n",
     Archive::old,
     false},
    {"repair: the backup's directory after it has its name",
     {"repair", "HILL", "--quiet"},
     2,
     "tarnwick: error 5 syncing the directory of HILL.REC.bak: Input/output error\n",
     Archive::old,
     true},
    {"repair: the sync of the cut",
     {"repair", "HILL", "--quiet"},
     3,
     "tarnwick: error 5 syncing HILL.REC: Input/output error\n",
     Archive::rewritten,
     true},
};

TEST(ArchiveDurability, EverySyncThatFailsStopsWithTheOldArchiveWholeAndNothingLeftBehind) {
    for (const char* fileSystem : {"", "link=1", "link=1 tmpfile=95"}) {
        for (const SyncCase& c : syncCases) {
            SCOPED_TRACE(std::string(c.what) + (*fileSystem == '\0' ? "" : ", ") + fileSystem);
            ScratchDir dir;
            bool repair = c.arguments.front() == "repair";
            Bytes old = repair ? cutShort(hillArchive(), 20) : hillArchive();
            Bytes rewritten = withoutRounds(
                hillArchive(), repair ? std::vector<std::size_t>{3} : std::vector<std::size_t>{2});
            writeWholeFile("HILL.REC", old);

            CommandRun run = runFaultyTarnwick(
                std::string(fileSystem) + " fsync#" + std::to_string(c.failingSync) + "=5",
                c.arguments, dir);

            EXPECT_EQ(run.exitStatus, EIO) << run.standardError;
            EXPECT_EQ(run.standardError, c.message);
            EXPECT_EQ(readWholeFile("HILL.REC"), c.archive == Archive::old ? old : rewritten);
            if (c.backupKept) {
                EXPECT_EQ(readWholeFile("HILL.REC.bak"), old);
                EXPECT_EQ(directoryEntries("."), (Names{"HILL.REC", "HILL.REC.bak"}));
            } else {
                EXPECT_EQ(directoryEntries("."), Names{"HILL.REC"});
            }
        }
    }
}

// Without hard links (FAT-like media), and without unnamed files either, remove and repair
// do their work as anywhere else and leave nothing of theirs behind.
TEST(ArchiveDurability, RemoveAndRepairWorkWithoutHardLinks) {
    for (const char* fileSystem : {"link=1", "link=1 tmpfile=95"}) {
        SCOPED_TRACE(fileSystem);
        ScratchDir dir;
        writeWholeFile("HILL.REC", cutShort(hillArchive(), 20));

        CommandRun repaired = runFaultyTarnwick(fileSystem, {"repair", "HILL"}, dir);
        EXPECT_EQ(repaired.exitStatus, 0) << repaired.standardError;
        EXPECT_EQ(readWholeFile("HILL.REC"), withoutRounds(hillArchive(), {3}));

        CommandRun removed = runFaultyTarnwick(fileSystem, {"remove", "HILL", "1", "--yes"}, dir);
        EXPECT_EQ(removed.exitStatus, 0) << removed.standardError;
        EXPECT_EQ(readWholeFile("HILL.REC"), withoutRounds(hillArchive(), {1, 3}));
        EXPECT_EQ(readWholeFile("HILL.REC.bak"), cutShort(hillArchive(), 20));
        EXPECT_EQ(readWholeFile("HILL.REC.bak.1"), withoutRounds(hillArchive(), {3}));
        EXPECT_EQ(directoryEntries("."), (Names{"HILL.REC", "HILL.REC.bak", "HILL.REC.bak.1"}));
    }
}

}  // namespace

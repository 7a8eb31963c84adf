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

// rename, merge and restore change the archive through the rewrite that remove uses, with
// the same four syncs: the backup before it has its name, its directory, the new archive
// before the rename, the directory after it. restore from an export makes a new file with
// two: the file before it has its name, its directory after. Laid for each: HILL.REC, a
// backup of its first two rounds, another file with DEE's round and an export of HILL.
struct ChangeCase {
    std::vector<std::string> arguments;
    Bytes changed;  // the archive, or for an export the new file, once changed
};

const std::vector<StoredRound> firstTwo = {hillRounds()[0], hillRounds()[1]};

std::vector<StoredRound> withAnne() {
    std::vector<StoredRound> rounds = hillRounds();
    rounds[1].name = "ANNE";
    return rounds;
}

std::vector<StoredRound> withDee() {
    std::vector<StoredRound> rounds = hillRounds();
    rounds.insert(rounds.begin() + 2, storedRoundOf("DEE", 1994));
    return rounds;
}

TEST(ArchiveDurability, EverySyncOfRenameMergeAndRestoreThatFailsLeavesTheOldArchiveWhole) {
    const ChangeCase changes[] = {
        {{"rename", "HILL", "ANN", "ANNE", "-y", "-q"}, hillArchive(withAnne())},
        {{"merge", "HILL", "OTHER.REC", "-y", "-q"}, hillArchive(withDee())},
        {{"restore", "HILL", "--backup", "HILL.REC.bak", "-y", "-q"}, hillArchive(firstTwo)},
    };
    const char* messages[] = {
        "tarnwick: error 5 syncing HILL.REC.bak.1: Input/output error\n",
        "tarnwick: error 5 syncing the directory of HILL.REC.bak.1: Input/output error\n",
        "tarnwick: error 5 writing HILL.REC: Input/output error\n",
        "tarnwick: error 5 writing HILL.REC: Input/output error\n",
    };
    for (const ChangeCase& c : changes) {
        for (int sync = 1; sync <= 4; ++sync) {
            SCOPED_TRACE(c.arguments.front() + ", sync " + std::to_string(sync));
            ScratchDir dir;
            writeWholeFile("HILL.REC", hillArchive());
            writeWholeFile("HILL.REC.bak", hillArchive(firstTwo));
            writeWholeFile("OTHER.REC", hillArchive({storedRoundOf("DEE", 1994)}));

            CommandRun run =
                runFaultyTarnwick("fsync#" + std::to_string(sync) + "=5", c.arguments, dir);

            EXPECT_EQ(run.exitStatus, EIO) << run.standardError;
            EXPECT_EQ(run.standardError, messages[sync - 1]);
            EXPECT_EQ(readWholeFile("HILL.REC"), sync == 4 ? c.changed : hillArchive());
            EXPECT_EQ(readWholeFile("HILL.REC.bak"), hillArchive(firstTwo));
            if (sync == 1) {
                EXPECT_EQ(directoryEntries("."), (Names{"HILL.REC", "HILL.REC.bak", "OTHER.REC"}));
            } else {
                EXPECT_EQ(readWholeFile("HILL.REC.bak.1"), hillArchive());
                EXPECT_EQ(directoryEntries("."),
                          (Names{"HILL.REC", "HILL.REC.bak", "HILL.REC.bak.1", "OTHER.REC"}));
            }
        }
    }
    for (int sync = 1; sync <= 2; ++sync) {
        SCOPED_TRACE("restore from an export, sync " + std::to_string(sync));
        ScratchDir dir;
        writeWholeFile("HILL.REC", hillArchive());
        ASSERT_EQ(
            runTarnwick({"export", "HILL", "--format", "json", "-o", "hill.json"}, dir).exitStatus,
            0);
        CommandRun run = runFaultyTarnwick("fsync#" + std::to_string(sync) + "=5",
                                           {"restore", "HILL", "hill.json", "-o", "NEW.REC"}, dir);
        EXPECT_EQ(run.exitStatus, EIO);
        EXPECT_EQ(run.standardError, sync == 1
                                         ? "tarnwick: error 5 syncing NEW.REC: Input/output error\n"
                                         : "tarnwick: error 5 syncing the directory of NEW.REC: "
                                           "Input/output error\n");
        if (sync == 1) {
            EXPECT_EQ(directoryEntries("."), (Names{"HILL.REC", "hill.json"}));
        } else {
            EXPECT_EQ(readWholeFile("NEW.REC"), hillArchive());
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

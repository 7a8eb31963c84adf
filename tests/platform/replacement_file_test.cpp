// Replacing a file whole: the old file stays until the new one is complete, a link or a
// special file in its place is replaced and never followed, nothing is left behind on
// failure, and an existing name in another letter case is the one replaced.
#include "platform/replacement_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "platform/program_stop.h"
#include "tests/support/capabilities.h"
#include "tests/support/entry_names.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/link_failure.h"
#include "tests/support/no_temporary_files.h"
#include "tests/support/owner_changes.h"
#include "tests/support/rename_hook.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_random.h"
#include "tests/support/sync_failure.h"
#include "tests/support/test_platform.h"

namespace {

using Names = std::vector<std::string>;

// name replaced by exactly these bytes, as the programs replace a file.
void replaceFileWhole(const std::string& name, std::span<const std::uint8_t> bytes, bool sync) {
    ReplacementFile file;
    beginReplacement(file, name);
    writeReplacement(file, bytes);
    commitReplacement(file, sync);
}

}  // namespace

TEST(ReplacementFile, TheOldFileStaysWholeUntilTheCommit) {
    ScratchDir dir;
    writeWholeFile("MEADOW.R", std::string("old report"));
    ReplacementFile file;
    beginReplacement(file, "MEADOW.R");
    writeReplacement(file, std::string_view("new "));
    EXPECT_EQ(readWholeText("MEADOW.R"), "old report");
    writeReplacement(file, std::string_view("report"));
    commitReplacement(file, false);
    EXPECT_EQ(readWholeText("MEADOW.R"), "new report");
    EXPECT_EQ(entryNames(), Names{"MEADOW.R"});

    beginReplacement(file, "MEADOW.R");
    writeReplacement(file, std::string_view("dropped"));
    abandonReplacement(file);
    EXPECT_EQ(readWholeText("MEADOW.R"), "new report");
    EXPECT_EQ(entryNames(), Names{"MEADOW.R"});
}

TEST(ReplacementFile, ALinkOrASpecialFileInThePlaceIsReplacedAndNeverFollowed) {
    ScratchDir dir;
    writeWholeFile("MEADOW.REC", std::string("300 rounds"));
    std::filesystem::create_symlink("MEADOW.REC", "MEADOW.R");
    std::filesystem::create_symlink("nowhere", "MEADOW.H");
    ASSERT_EQ(mkfifo("MEADOW.s", 0644), 0);
    for (const char* name : {"MEADOW.R", "MEADOW.H", "MEADOW.s"}) {
        replaceFileWhole(name, Bytes{'o', 'k'}, true);
        EXPECT_EQ(std::filesystem::symlink_status(name).type(), std::filesystem::file_type::regular)
            << name;
        EXPECT_EQ(readWholeText(name), "ok") << name;
    }
    EXPECT_EQ(readWholeText("MEADOW.REC"), "300 rounds");
    EXPECT_FALSE(std::filesystem::exists("nowhere"));
}

TEST(ReplacementFile, AnExistingNameInAnotherCaseIsTheOneReplacedAndKeepsItsMode) {
    ScratchDir dir;
    std::filesystem::create_directory("golf");
    writeWholeFile("golf/HERON.s", std::string("old"));
    std::filesystem::permissions(
        "golf/HERON.s", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    replaceFileWhole("golf/heron.s", Bytes{'n', 'e', 'w'}, false);
    replaceFileWhole("golf/heron.R", Bytes{'r'}, false);
    EXPECT_EQ(readWholeText("golf/HERON.s"), "new");
    EXPECT_EQ(readWholeText("golf/heron.R"), "r");
    struct stat status {};
    ASSERT_EQ(stat("golf/HERON.s", &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    std::filesystem::current_path("golf");
    EXPECT_EQ(entryNames(), (Names{"HERON.s", "heron.R"}));
}

TEST(ReplacementFile, WhatCannotBeReplacedStopsAndLeavesEverythingAsItWas) {
    dropFilePermissionOverrides();
    ScratchDir dir;
    std::filesystem::create_directory("MEADOW.s");
    writeWholeFile("MEADOW.H", std::string("kept"));
    std::filesystem::permissions("MEADOW.H", std::filesystem::perms::owner_read);
    std::filesystem::create_directory("locked");
    std::filesystem::permissions(
        "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    struct Case {
        const char* name;
        int errnoValue;
    };
    const Case cases[] = {{"MEADOW.s", EISDIR}, {"MEADOW.H", EACCES}, {"locked/MEADOW.R", EACCES}};
    for (const Case& c : cases) {
        ProgramStopped stopped = stopOf([&] { replaceFileWhole(c.name, Bytes{1}, false); });
        EXPECT_EQ(stopped.code, c.errnoValue) << c.name;
        EXPECT_NE(stopped.message.find(std::string("creating ") + c.name), std::string::npos)
            << stopped.message;
    }
    EXPECT_EQ(readWholeText("MEADOW.H"), "kept");
    EXPECT_EQ(entryNames(), (Names{"MEADOW.H", "MEADOW.s", "locked"}));
}

TEST(ReplacementFile, AFailedWriteStopsWithTheOldFileWholeAndNothingLeftBehind) {
    ScratchDir dir;
    writeWholeFile("DATE.TMP", Bytes{1, 2, 3, 4, 5, 6, 7, 8});
    ProgramStopped stopped;
    {
        FileSizeLimit limit(4);
        stopped = stopOf([] { replaceFileWhole("DATE.TMP", Bytes(8, 9), true); });
    }
    EXPECT_EQ(stopped.code, EFBIG);
    EXPECT_NE(stopped.message.find("writing DATE.TMP"), std::string::npos) << stopped.message;
    EXPECT_EQ(readWholeFile("DATE.TMP"), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(entryNames(), Names{"DATE.TMP"});
}

// What a run killed between the link and the rename left goes with the next replacement of
// the same file; the temporary file of a run still alive stays.
TEST(ReplacementFile, TheNextReplacementRemovesWhatAKilledRunLeft) {
    ScratchDir dir;
    pid_t gone = fork();
    if (gone == 0) {
        _exit(0);
    }
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    std::string leftByKill = ".MEADOW.R.new-" + std::to_string(gone) + "-0123456789abcdef";
    std::string leftByEarlierVersion = ".MEADOW.R.new-" + std::to_string(gone);
    std::string ofLiveRun = ".MEADOW.R.new-" + std::to_string(getppid()) + "-0123456789abcdef";
    std::string ofOtherReport = ".MEADOW.REC.new-" + std::to_string(gone) + "-0123456789abcdef";
    for (const std::string& name : {leftByKill, leftByEarlierVersion, ofLiveRun, ofOtherReport}) {
        writeWholeFile(name, std::string("new report"));
    }
    replaceFileWhole("MEADOW.R", Bytes{'r'}, false);
    EXPECT_EQ(entryNames(), (Names{ofLiveRun, ofOtherReport, "MEADOW.R"}));
}

// A new file has no name until it is complete, and takes only a name that no entry has.
TEST(ReplacementFile, ANewFileTakesOnlyAFreeNameAndOnlyWhenComplete) {
    ScratchDir dir;
    writeWholeFile("MEADOW.REC.bak", std::string("an earlier backup"));
    ReplacementFile copy;
    beginNewFile(copy, "MEADOW.REC.bak");
    writeReplacement(copy, std::string_view("the archive"));
    EXPECT_EQ(entryNames(), Names{"MEADOW.REC.bak"}) << "nothing has the copy's name yet";

    EXPECT_FALSE(tryCommitAsNewFile(copy, "MEADOW.REC.bak", true));
    EXPECT_FALSE(tryCommitAsNewFile(copy, "meadow.rec.BAK", true));
    EXPECT_TRUE(tryCommitAsNewFile(copy, "MEADOW.REC.bak.1", true));
    EXPECT_EQ(readWholeText("MEADOW.REC.bak"), "an earlier backup");
    EXPECT_EQ(readWholeText("MEADOW.REC.bak.1"), "the archive");
    EXPECT_EQ(entryNames(), (Names{"MEADOW.REC.bak", "MEADOW.REC.bak.1"}));
}

// In a shared folder another user may make the names a run would give its new files
// before it runs. Such an entry, here a directory (which no unlink removes) and a link to
// a file of the player, is passed by: the new file takes another name of ours, nothing is
// written through the entry, and it stays as it was.
TEST(ReplacementFile, ANameOfOursMadeAheadByAnotherProgramIsPassedByAndLeftAlone) {
    ScratchDir dir;
    writeWholeFile("MEADOW.REC", std::string("the archive"));
    std::string pid = std::to_string(getpid());
    for (const std::string& planted : {".MEADOW.R.new-" + pid, ".MEADOW.s.new-" + pid}) {
        std::filesystem::create_directory(planted);
        writeWholeFile(planted + "/inside", std::string("theirs"));
    }
    std::filesystem::create_symlink("MEADOW.REC", ".MEADOW.H.new-" + pid);
    const Names before = entryNames();

    for (bool withLinks : {true, false}) {
        SCOPED_TRACE(withLinks ? "with hard links" : "without hard links");
        std::optional<LinkFailure> noLinks;
        if (!withLinks) {
            noLinks.emplace();
        }
        for (const char* name : {"MEADOW.R", "MEADOW.s", "MEADOW.H"}) {
            replaceFileWhole(name, Bytes{'o', 'k'}, true);
            EXPECT_EQ(readWholeText(name), "ok") << name;
        }
    }
    EXPECT_EQ(readWholeText("MEADOW.REC"), "the archive");
    EXPECT_EQ(readWholeText(".MEADOW.R.new-" + pid + "/inside"), "theirs");
    Names after = before;
    after.insert(after.end(), {"MEADOW.H", "MEADOW.R", "MEADOW.s"});
    std::sort(after.begin(), after.end());
    EXPECT_EQ(entryNames(), after);
}

// The name of ours that a run would try first is taken (another program made it ahead,
// here with the player's notes): it is passed by for the next one drawn, nothing is
// written through it and it stays, whichever way the new file gets a name of ours (linked
// in from an unnamed file, a stand-in from the start without unnamed files, or a stand-in
// copied into without hard links).
TEST(ReplacementFile, ATakenNameOfOursIsPassedByForTheNextAndNeverWrittenThrough) {
    enum class Way { unnamedFile, standInFromTheStart, copyWithoutLinks };
    for (Way way : {Way::unnamedFile, Way::standInFromTheStart, Way::copyWithoutLinks}) {
        SCOPED_TRACE(static_cast<int>(way));
        ScratchDir dir;
        writeWholeFile("MEADOW.R", std::string("old report"));
        const std::string taken = nameOfOursFor("MEADOW.R", ".new-", 0x1111);
        writeWholeFile(taken, std::string("the player's notes"));
        std::optional<NoTemporaryFiles> noUnnamed;
        std::optional<LinkFailure> noLinks;
        if (way == Way::standInFromTheStart) {
            noUnnamed.emplace();
        } else if (way == Way::copyWithoutLinks) {
            noLinks.emplace();
        }
        ScriptedRandom random({0x1111, 0x2222});
        replaceFileWhole("MEADOW.R", Bytes{'n', 'e', 'w'}, true);
        EXPECT_EQ(random.draws, 2) << "the taken name, then the next";
        EXPECT_EQ(readWholeText("MEADOW.R"), "new");
        EXPECT_EQ(readWholeText(taken), "the player's notes");
        EXPECT_EQ(entryNames(), (Names{taken, "MEADOW.R"}));
    }
}

// A failure that another name would not mend (a directory that takes no new entry) stops
// at the first name, without drawing others.
TEST(ReplacementFile, AFailureOtherThanATakenNameIsNotTriedAgain) {
    ScratchDir dir;
    std::filesystem::create_directory("locked");
    ASSERT_EQ(chmod("locked", 0555), 0);
    // In a child, which may drop the right to write anywhere that the tests run with.
    pid_t child = fork();
    if (child == 0) {
        dropFilePermissionOverrides();
        NoTemporaryFiles noUnnamed;
        ScriptedRandom random({0x1111, 0x2222, 0x3333});
        ProgramStopped stopped =
            stopOf([] { replaceFileWhole("locked/MEADOW.R", Bytes{'x'}, true); });
        _exit(stopped.code == EACCES && random.draws == 1 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    chmod("locked", 0755);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "stopped with EACCES after one name";
    EXPECT_EQ(directoryEntries("locked"), Names{});
}

// Without hard links a new file takes its name by a rename that never replaces: a file
// that takes the name after it was found free (another run's backup) is never replaced,
// and the new file is kept for another name.
TEST(ReplacementFile, WithoutHardLinksANewFileNeverTakesANameFromAnEntryMadeMeanwhile) {
    ScratchDir dir;
    LinkFailure noLinks;
    ReplacementFile copy;
    beginNewFile(copy, "MEADOW.REC.bak");
    writeReplacement(copy, std::string_view("the archive"));
    bool committed = true;
    {
        RenameHook another(1, [] { writeWholeFile("MEADOW.REC.bak", std::string("theirs")); });
        committed = tryCommitAsNewFile(copy, "MEADOW.REC.bak", true);
    }
    EXPECT_FALSE(committed);
    EXPECT_EQ(readWholeText("MEADOW.REC.bak"), "theirs");
    EXPECT_TRUE(tryCommitAsNewFile(copy, "MEADOW.REC.bak.1", true));
    EXPECT_EQ(readWholeText("MEADOW.REC.bak.1"), "the archive");
    EXPECT_EQ(entryNames(), (Names{"MEADOW.REC.bak", "MEADOW.REC.bak.1"}));
}

// A file system without hard links: the new file is copied into a stand-in of ours and
// renamed over the old name, and a new file takes a free name by a rename that never
// replaces; nothing of ours is left, whether the commit succeeds, finds the name taken,
// or fails at the sync.
TEST(ReplacementFile, WithoutHardLinksTheNewFileIsRenamedIntoPlaceAndNothingIsLeftBehind) {
    ScratchDir dir;
    LinkFailure noLinks;
    writeWholeFile("MEADOW.R", std::string("old report"));
    replaceFileWhole("MEADOW.R", Bytes{'n', 'e', 'w'}, true);
    EXPECT_EQ(readWholeText("MEADOW.R"), "new");
    EXPECT_EQ(entryNames(), Names{"MEADOW.R"});

    writeWholeFile("MEADOW.REC.bak", std::string("an earlier backup"));
    ReplacementFile copy;
    beginNewFile(copy, "MEADOW.REC.bak");
    writeReplacement(copy, std::string_view("the archive"));
    EXPECT_FALSE(tryCommitAsNewFile(copy, "MEADOW.REC.bak", true));
    EXPECT_TRUE(tryCommitAsNewFile(copy, "MEADOW.REC.bak.1", true));
    EXPECT_EQ(readWholeText("MEADOW.REC.bak"), "an earlier backup");
    EXPECT_EQ(readWholeText("MEADOW.REC.bak.1"), "the archive");
    EXPECT_EQ(entryNames(), (Names{"MEADOW.R", "MEADOW.REC.bak", "MEADOW.REC.bak.1"}));

    ProgramStopped stopped;
    {
        SyncFailure failingSync(EIO);
        stopped = stopOf([] { replaceFileWhole("MEADOW.R", Bytes{'x'}, true); });
    }
    EXPECT_EQ(stopped.code, EIO);
    EXPECT_EQ(readWholeText("MEADOW.R"), "new");
    EXPECT_EQ(entryNames(), (Names{"MEADOW.R", "MEADOW.REC.bak", "MEADOW.REC.bak.1"}));
}

// Every sync of a replacement: the new file's before the rename, the directory's after.
// When the first fails the old file stays; when the second fails the new file is in place
// but the stop says that it may not be on the device.
TEST(ReplacementFile, AFailedSyncStopsBeforeTheRenameOrSaysSoAfterIt) {
    struct Case {
        const char* what;
        int failingCall;
        const char* expected;
        const char* operation;
    };
    const Case cases[] = {
        {"the new file's sync", 1, "old", "writing MEADOW.REC"},
        {"the directory's sync", 2, "new", "writing MEADOW.REC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        writeWholeFile("MEADOW.REC", std::string("old"));
        ProgramStopped stopped;
        {
            SyncFailure failingSync(EIO, c.failingCall);
            stopped = stopOf([] { replaceFileWhole("MEADOW.REC", Bytes{'n', 'e', 'w'}, true); });
        }
        EXPECT_EQ(stopped.code, EIO);
        EXPECT_NE(stopped.message.find(c.operation), std::string::npos) << stopped.message;
        EXPECT_EQ(readWholeText("MEADOW.REC"), c.expected);
        EXPECT_EQ(entryNames(), Names{"MEADOW.REC"});
    }
}

// The new file is asked to take the old one's owner and group before its mode is set (a
// change of owner clears the set-user and set-group bits); a process that may not give it
// away (a user replacing a file of a group not theirs) still replaces it, with its mode.
TEST(ReplacementFile, AReplacedFileIsAskedToKeepItsOwnerAndGroupAndKeepsItsMode) {
    for (int refusal : {0, EPERM}) {
        SCOPED_TRACE(refusal == 0 ? "the owner may be set" : "the owner may not be set");
        ScratchDir dir;
        writeWholeFile("MEADOW.REC", std::string("old"));
        ASSERT_EQ(chmod("MEADOW.REC", 06754), 0);
        struct stat old {};
        ASSERT_EQ(stat("MEADOW.REC", &old), 0);
        OwnerChanges changes(refusal);

        replaceFileWhole("MEADOW.REC", Bytes{'n', 'e', 'w'}, true);
        replaceFileWhole("MEADOW.s", Bytes{'s'}, false);

        struct stat now {};
        ASSERT_EQ(stat("MEADOW.REC", &now), 0);
        EXPECT_EQ(readWholeText("MEADOW.REC"), "new");
        EXPECT_EQ(now.st_mode & 07777, 06754u);
        ASSERT_EQ(changes.asked.size(), 1u) << "only a file that replaces one is given away";
        EXPECT_EQ(changes.asked[0].inode, static_cast<std::uint64_t>(now.st_ino));
        EXPECT_EQ(changes.asked[0].owner, old.st_uid);
        EXPECT_EQ(changes.asked[0].group, old.st_gid);
        EXPECT_EQ(changes.asked[0].modeBefore & 06000, 0u) << "the mode is set after the owner";
        EXPECT_EQ(now.st_uid, old.st_uid);
        EXPECT_EQ(now.st_gid, old.st_gid);
    }
}

// A file kept to its owner (mode 0600) is never open to others while it is replaced: when
// the new file is given the old one's owner, it either has no name yet or already has a
// mode that lets no one else in, with or without hard links.
TEST(ReplacementFile, TheNewFileOfAPrivateFileIsNeverOpenToOthersUnderANameOfOurs) {
    for (bool withLinks : {true, false}) {
        SCOPED_TRACE(withLinks ? "with hard links" : "without hard links");
        ScratchDir dir;
        writeWholeFile("MEADOW.REC", std::string("old"));
        ASSERT_EQ(chmod("MEADOW.REC", 0600), 0);
        std::optional<LinkFailure> noLinks;
        if (!withLinks) {
            noLinks.emplace();
        }
        OwnerChanges changes;

        replaceFileWhole("MEADOW.REC", Bytes{'n', 'e', 'w'}, true);

        ASSERT_FALSE(changes.asked.empty());
        for (const OwnerChange& change : changes.asked) {
            EXPECT_TRUE(change.links == 0 || (change.modeBefore & 0077) == 0)
                << change.links << " names, mode " << std::oct << change.modeBefore;
        }
        struct stat now {};
        ASSERT_EQ(stat("MEADOW.REC", &now), 0);
        EXPECT_EQ(now.st_mode & 07777, 0600u);
        EXPECT_EQ(readWholeText("MEADOW.REC"), "new");
        EXPECT_EQ(entryNames(), Names{"MEADOW.REC"});
    }
}

// The same with a real second group, where the process has one: a file given to it stays
// with it. In the user namespace of the test command only one group is mapped, so this
// runs only where the suite runs without it (a user with a supplementary group).
TEST(ReplacementFile, AReplacedFileStaysWithItsGroup) {
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(getgroups(0, nullptr), 0)));
    groups.resize(static_cast<std::size_t>(
        std::max(getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
    ScratchDir dir;
    writeWholeFile("MEADOW.REC", std::string("old"));
    gid_t other = 0;
    bool found = false;
    for (gid_t group : groups) {
        if (group != getegid() && chown("MEADOW.REC", static_cast<uid_t>(-1), group) == 0) {
            other = group;
            found = true;
            break;
        }
    }
    if (!found) {
        GTEST_SKIP() << "this process has no second group that it may give a file to (in a "
                        "user namespace only one group is mapped); the owner seam test shows "
                        "what is asked";
    }
    replaceFileWhole("MEADOW.REC", Bytes{'n', 'e', 'w'}, true);
    struct stat now {};
    ASSERT_EQ(stat("MEADOW.REC", &now), 0);
    EXPECT_EQ(now.st_gid, other);
    EXPECT_EQ(readWholeText("MEADOW.REC"), "new");
}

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

#include "platform/program_stop.h"
#include "tests/support/capabilities.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_platform.h"

namespace {

using Names = std::vector<std::string>;

// Every entry of the current directory, sorted: a stray temporary file shows here.
Names entries() {
    Names names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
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
    EXPECT_EQ(entries(), Names{"MEADOW.R"});

    beginReplacement(file, "MEADOW.R");
    writeReplacement(file, std::string_view("dropped"));
    abandonReplacement(file);
    EXPECT_EQ(readWholeText("MEADOW.R"), "new report");
    EXPECT_EQ(entries(), Names{"MEADOW.R"});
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
    EXPECT_EQ(entries(), (Names{"HERON.s", "heron.R"}));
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
    EXPECT_EQ(entries(), (Names{"MEADOW.H", "MEADOW.s", "locked"}));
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
    EXPECT_EQ(entries(), Names{"DATE.TMP"});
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
    std::string leftByKill = ".MEADOW.R.new-" + std::to_string(gone);
    std::string ofLiveRun = ".MEADOW.R.new-" + std::to_string(getppid());
    std::string ofOtherReport = ".MEADOW.REC.new-" + std::to_string(gone);
    for (const std::string& name : {leftByKill, ofLiveRun, ofOtherReport}) {
        writeWholeFile(name, std::string("new report"));
    }
    replaceFileWhole("MEADOW.R", Bytes{'r'}, false);
    EXPECT_EQ(entries(), (Names{ofLiveRun, ofOtherReport, "MEADOW.R"}));
}

// A new file has no name until it is complete, and takes only a name that no entry has.
TEST(ReplacementFile, ANewFileTakesOnlyAFreeNameAndOnlyWhenComplete) {
    ScratchDir dir;
    writeWholeFile("MEADOW.REC.bak", std::string("an earlier backup"));
    ReplacementFile copy;
    beginNewFile(copy, "MEADOW.REC.bak");
    writeReplacement(copy, std::string_view("the archive"));
    EXPECT_EQ(entries(), Names{"MEADOW.REC.bak"}) << "nothing has the copy's name yet";

    EXPECT_FALSE(tryCommitAsNewFile(copy, "MEADOW.REC.bak", true));
    EXPECT_FALSE(tryCommitAsNewFile(copy, "meadow.rec.BAK", true));
    EXPECT_TRUE(tryCommitAsNewFile(copy, "MEADOW.REC.bak.1", true));
    EXPECT_EQ(readWholeText("MEADOW.REC.bak"), "an earlier backup");
    EXPECT_EQ(readWholeText("MEADOW.REC.bak.1"), "the archive");
    EXPECT_EQ(entries(), (Names{"MEADOW.REC.bak", "MEADOW.REC.bak.1"}));
}

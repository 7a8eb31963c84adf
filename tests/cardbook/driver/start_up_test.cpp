// The start-up checks as the run sequence sees them when they pass: which files were
// looked at, the state they leave, and the lines they print on the way.
#include "cardbook/driver/start_up.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cardbook/driver/cardbook_state.h"
#include "platform/byte_file.h"
#include "tests/support/capabilities.h"
#include "tests/support/game_files.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_platform.h"

namespace {

// Each test writes the files it wants found, runs the start-up checks through check, and then
// reads the outcome from the global cardbook state, the console output and the files left behind.
struct StartUp : ::testing::Test {
    ScratchDir dir;

    StartUp() {
        resetCardbookState();
        resetTestPlatform();
    }
    // A check that passes may leave the results file open in the global state. This body runs
    // before dir is destroyed, so the file is closed first.
    ~StartUp() override { closeByteFile(cardbook.resultsFile); }

    // The exit code of checkCourseFiles, or -1 when it returned.
    int check(const std::vector<std::string>& arguments) {
        // The -1 stands apart from the exit code 1 of a failed check; an exception of another type
        // escapes and fails the test.
        try {
            checkCourseFiles(arguments);
        } catch (const ProgramStopped& stopped) {
            return stopped.code;
        }
        return -1;
    }
};

}  // namespace

TEST_F(StartUp, AResultsFileThatOpensLeavesItOpenAtItsStartAndPrintsNothing) {
    writeWholeFile("Meadow.RES", resultsFileBytes(ResultsFileContent{}));
    EXPECT_EQ(check({"Meadow"}), -1);
    EXPECT_EQ(testConsole.output, "");
    EXPECT_EQ(cardbook.courseName, "Meadow");
    EXPECT_TRUE(cardbook.resultsPresent);
    EXPECT_GE(cardbook.resultsFile.descriptor, 0);
    EXPECT_EQ(cardbook.resultsFile.position, 0u);
    EXPECT_EQ(byteFileSize(cardbook.resultsFile), readWholeFile("Meadow.RES").size());
    // Neither the course file nor the records file is needed when there are results.
    EXPECT_FALSE(std::filesystem::exists("Meadow.REC"));
}

TEST_F(StartUp, WithoutResultsACourseWithRecordsGoesOnAfterTheResultsLine) {
    // The check passes with only this word in the course file, so its contents are not judged at
    // this stage. The missing results file prints its line without stopping the run.
    writeWholeFile("MEADOW.H18", std::string("course"));
    Bytes records = recordsFileBytes("Hill Downs", standardPars(), {StoredRound{}});
    writeWholeFile("MEADOW.REC", records);
    EXPECT_EQ(check({"MEADOW"}), -1);
    EXPECT_EQ(testConsole.output, "\nCouldn't find MEADOW.RES!\n");
    EXPECT_FALSE(cardbook.resultsPresent);
    EXPECT_EQ(cardbook.resultsFile.descriptor, -1);
    EXPECT_EQ(readWholeFile("MEADOW.REC"), records);
}

TEST_F(StartUp, AResultsFileThatCannotBeWrittenCountsAsMissing) {
    // Without this a privileged process could still open the read-only file for writing. The file
    // stays readable, so the lack of write access alone makes it count as missing.
    dropFilePermissionOverrides();
    writeWholeFile("MEADOW.H18", std::string("course"));
    writeWholeFile("MEADOW.REC", recordsFileBytes("Hill Downs", standardPars(), {}));
    Bytes results = resultsFileBytes(ResultsFileContent{});
    writeWholeFile("MEADOW.RES", results);
    std::filesystem::permissions("MEADOW.RES", std::filesystem::perms::owner_read);
    EXPECT_EQ(check({"MEADOW"}), -1);
    EXPECT_FALSE(cardbook.resultsPresent);
    EXPECT_EQ(testConsole.output, "\nCouldn't find MEADOW.RES!\n");
    EXPECT_EQ(readWholeFile("MEADOW.RES"), results);
}

TEST_F(StartUp, CourseAndRecordsFilesAreFoundWhateverTheirLetterCase) {
    writeWholeFile("meadow.h18", std::string("course"));
    writeWholeFile("meadow.rec", recordsFileBytes("Hill Downs", standardPars(), {}));
    EXPECT_EQ(check({"MEADOW"}), -1);
    // The message gives the name as it was asked for, not as the files spell it.
    EXPECT_EQ(testConsole.output, "\nCouldn't find MEADOW.RES!\n");
}

TEST_F(StartUp, AFailedCheckEndsWithCodeOneAndCreatesNothing) {
    writeWholeFile("MEADOW.H18", std::string("course"));
    EXPECT_EQ(check({"MEADOW"}), 1);
    EXPECT_EQ(testConsole.output, "\nCouldn't find MEADOW.RES!\n\nCouldn't find MEADOW.REC!\n");
    // The listing shows that looking for the two missing files did not create them; with one name
    // expected, directory order does not matter.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"MEADOW.H18"});
}

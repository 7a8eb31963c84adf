// The words that ask a program for help: CARDBOOK and datemark answer --help, -h, /? with
// their usage and --version with their version, on standard output with exit code 0,
// before they look at any file or the clock. The programs are the test builds, run without
// the clock file that their simulated clock needs: a read or a set of the clock would stop
// them, so exit code 0 shows that the clock was never touched. yesno takes the same words
// as the words of its question.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "tests/support/command_run.h"
#include "tests/support/game_files.h"
#include "tests/support/pty_session.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/simulated_clock.h"

namespace {

using Directory = DirectoryContents;

struct HelpCase {
    std::vector<std::string> arguments;
    bool version;  // the version line, else the usage
};

const HelpCase helpCases[] = {
    {{"--help"}, false},
    {{"-h"}, false},
    {{"/?"}, false},
    {{"--version"}, true},
    {{"MEADOW", "--help"}, false},
    {{"-h", "--version"}, false},
};

// The course MEADOW with every file a run would read or change: results, high scores,
// records, DATE.TMP, and a course named like the word itself.
void layEveryFile() {
    writeWholeFile("MEADOW.H18", Bytes{});
    writeWholeFile("MEADOW.RES",
                   resultsFileBytes(ResultsFileContent{.players = {ResultsPlayer{}}}));
    writeWholeFile("MEADOW.HI", highScoreFileBytes({}, {}));
    writeWholeFile("MEADOW.REC", recordsFileBytes("Meadow", standardPars(), {StoredRound{}}));
    writeWholeFile("DATE.TMP", savedDateBytes(1991, 3, 14, 21));
    writeWholeFile("--help.RES", resultsFileBytes(ResultsFileContent{}));
}

TEST(HelpWords, CardbookAndDatemarkAnswerThemWithoutTouchingAFileOrTheClock) {
    unsetenv(simulatedClockVariable);
    const std::map<std::string, std::string> usageStart = {
        {"CARDBOOK", "Usage: CARDBOOK course-name\n"}, {"datemark", "Usage: datemark\n"}};
    for (const char* program : {"CARDBOOK", "datemark"}) {
        for (const HelpCase& c : helpCases) {
            SCOPED_TRACE(std::string(program) + " " + c.arguments.front());
            ScratchDir dir;
            layEveryFile();
            Directory before = directoryContents(dir.path);

            CommandRun run =
                runCommand(simulatedClockProgramPath(program), c.arguments, dir.path.string());

            EXPECT_EQ(run.exitStatus, 0) << run.standardError;
            EXPECT_EQ(run.standardError, "");
            if (c.version) {
                EXPECT_EQ(run.standardOutput, std::string(program) + " " TARNWICK_VERSION "\n");
            } else {
                EXPECT_EQ(run.standardOutput.rfind(usageStart.at(program), 0), 0u)
                    << run.standardOutput;
                EXPECT_NE(run.standardOutput.find("man " + std::string(program)), std::string::npos)
                    << run.standardOutput;
            }
            EXPECT_EQ(directoryContents(dir.path), before);
        }
    }
}

// Any other argument is ignored as before: datemark saves the date and sets the marker.
TEST(HelpWords, DatemarkIgnoresEveryOtherArgument) {
    ScratchDir dir;
    writeSimulatedClock("clock.txt", {1991, 3, 14, 21, 37, 0});
    PtyRun run = runInPty(simulatedClockProgramPath("datemark"), {"help", "-x", "--helpme"},
                          dir.path.string(), {},
                          {simulatedClockEnvironment((dir.path / "clock.txt").string())});
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(readWholeFile("DATE.TMP"), savedDateBytes(1991, 3, 14, 21));
    EXPECT_NE(readWholeText("clock.txt"), simulatedClockText({1991, 3, 14, 21, 37, 0}));
}

// yesno's words are the question, whatever they are.
TEST(HelpWords, YesnoAsksThemAsItsQuestion) {
    ScratchDir dir;
    PtyRun run =
        runInPty(programPath("yesno"), {"--help", "/?"}, dir.path.string(), {{"(y/n)?", "n"}});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.lines, (std::vector<std::string>{"", "--help /? (y/n)? n"}));
}

}  // namespace

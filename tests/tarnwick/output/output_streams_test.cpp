// Standard output holds tarnwick's data and nothing else; what a command did or is about to
// do is a message on standard error, which --quiet drops, errors never; and a reader that
// closes the pipe early ends every subcommand and format alike, silently, with
// outputClosed, while a remove that took place still says so by its code.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/program_stop.h"
#include "tests/support/held_lock.h"
#include "tests/support/tarnwick_runs.h"

namespace {

using Lines = std::vector<std::string>;

const std::string header =
    "#  Date        Player     OUT    IN  Total  To par  Tee     Condition  Wind";

TEST(OutputStreams, DataGoesToStandardOutputAndEverythingElseToStandardError) {
    struct Case {
        std::vector<std::string> arguments;
        bool data;            // whether standard output holds anything
        std::string message;  // what standard error begins with
    };
    const Case cases[] = {
        {{"list", "HILL"}, true, ""},
        {{"check", "HILL"}, true, ""},
        {{"export", "HILL"}, true, ""},
        {{"export", "HILL", "-o", "hill.csv"}, false, ""},
        {{"chart", "HILL", "-o", "-"}, true, ""},
        {{"chart", "HILL", "-o", "page.html"},
         false,
         "Wrote page.html: the charts of 3 rounds of 3 players.\n"},
        {{"chart", "HILL"}, false, "Wrote HILL.html: the charts of 3 rounds of 3 players.\n"},
        {{"repair", "HILL"},
         false,
         "HILL.REC: no incomplete record to cut off\nHILL.REC: 3 rounds, no faults\n"},
        {{"remove", "HILL", "2", "--yes"},
         false,
         header + "\n2  1992-03-01  ANN         45    45     90     +18  Womens  Wet        W 25\n"
                  "Removed 1 round from HILL.REC; the old file is kept as HILL.REC.bak\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        ScratchDir dir;
        writeWholeFile("HILL.REC", hillArchive());
        CommandRun run = runTarnwick(c.arguments, dir);
        EXPECT_EQ(run.exitStatus, 0) << run.standardError;
        EXPECT_EQ(!run.standardOutput.empty(), c.data) << run.standardOutput;
        EXPECT_EQ(run.standardError, c.message);
    }
}

// --quiet leaves the data and the exit code alone and every error on standard error.
TEST(OutputStreams, QuietDropsTheMessagesButNotTheErrors) {
    struct Case {
        std::vector<std::string> arguments;
        int exitStatus;
        std::string error;
    };
    const Case cases[] = {
        {{"chart", "HILL", "-q"}, 0, ""},
        {{"repair", "HILL", "--quiet"}, 0, ""},
        {{"remove", "HILL", "2", "--yes", "-q"}, 0, ""},
        {{"remove", "HILL", "9", "--yes", "-q"},
         1,
         "tarnwick: remove: there is no round 9: HILL.REC holds 3 rounds\n"},
        {{"list", "MOOR", "--quiet"},
         1,
         "tarnwick: no records file MOOR.REC for the course MOOR\n"},
        {{"list", "HILL", "-q", "--last", "x"},
         1,
         "tarnwick: list: --last takes a whole number, not 'x'\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        ScratchDir dir;
        writeWholeFile("HILL.REC", hillArchive());
        CommandRun run = runTarnwick(c.arguments, dir);
        EXPECT_EQ(run.exitStatus, c.exitStatus);
        EXPECT_EQ(run.standardOutput, "");
        EXPECT_EQ(run.standardError, c.error);
    }
    // Data is data, quiet or not; so is a stop on a torn archive.
    ScratchDir dir;
    writeWholeFile("HILL.REC", cutShort(hillArchive(), 20));
    CommandRun list = runTarnwick({"list", "HILL", "-q"}, dir);
    EXPECT_EQ(list.exitStatus, 200);
    EXPECT_EQ(textLines(list.standardOutput).size(), 3u);
    EXPECT_NE(list.standardError.find("error 200 reading HILL.REC"), std::string::npos);
}

// Whether the process waits for a file lock, as the system's table of locks shows it.
bool waitsForALock(pid_t pid) {
    const std::string waiting = "-> FLOCK";
    const std::string ofProcess = " " + std::to_string(pid) + " ";
    for (int tries = 0; tries < 1000; ++tries) {
        for (const std::string& line : textLines(readWholeText("/proc/locks"))) {
            if (line.find(waiting) != std::string::npos &&
                line.find(ofProcess) != std::string::npos) {
                return true;
            }
        }
        usleep(10000);
    }
    return false;
}

TEST(OutputStreams, QuietDropsTheNoteOfAWaitForTheArchive) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive());
    HeldLock lock("HILL.REC");
    CommandProcess process =
        startCommand(programPath("tarnwick"), {"check", "HILL", "-q"}, dir.path.string());
    EXPECT_TRUE(waitsForALock(process.pid));
    lock.release();
    CommandRun run = finishCommand(process);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardError, "");
    EXPECT_EQ(textLines(run.standardOutput).back(), "HILL.REC: 3 rounds, no faults");
}

// How a run into a pipe that nobody reads ended: its exit code when it exited, or 128 and
// the signal that ended it, and what it said on standard error.
struct ClosedPipeRun {
    bool exited = false;
    int status = -1;
    std::string standardError;
};

// Runs tarnwick with its standard output (and standard error too, when asked) a pipe
// whose reading end is closed before it starts, as after `| head -c1` has read its byte.
ClosedPipeRun runIntoClosedPipe(const std::vector<std::string>& arguments, const ScratchDir& dir,
                                bool errorsIntoIt = false) {
    int closed[2];
    int error[2];
    EXPECT_EQ(pipe(closed), 0);
    EXPECT_EQ(pipe2(error, O_CLOEXEC), 0);
    close(closed[0]);
    pid_t pid = fork();
    if (pid == 0) {
        setsid();
        int nothing = open("/dev/null", O_RDONLY);
        dup2(nothing, STDIN_FILENO);
        dup2(closed[1], STDOUT_FILENO);
        dup2(errorsIntoIt ? closed[1] : error[1], STDERR_FILENO);
        if (chdir(dir.path.c_str()) != 0) {
            _exit(126);
        }
        signal(SIGPIPE, SIG_DFL);
        execProgram(programPath("tarnwick"), arguments);
    }
    close(closed[1]);
    close(error[1]);
    ClosedPipeRun run;
    char buffer[4096];
    for (ssize_t count; (count = read(error[0], buffer, sizeof buffer)) > 0;) {
        run.standardError.append(buffer, static_cast<std::size_t>(count));
    }
    close(error[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.exited = WIFEXITED(status);
    run.status = exitCodeOf(status);
    return run;
}

TEST(OutputStreams, AReaderThatClosesThePipeEndsEverySubcommandAndFormatAlikeAndSilently) {
    const std::vector<std::vector<std::string>> commands = {
        {"list", "HILL"},
        {"check", "HILL"},
        {"export", "HILL"},
        {"export", "HILL", "--format", "json"},
        {"chart", "HILL", "-o", "-"},
        {"help", "list"},
    };
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(testing::PrintToString(command));
        ScratchDir dir;
        Bytes archive = hillArchive();
        writeWholeFile("HILL.REC", archive);
        ClosedPipeRun run = runIntoClosedPipe(command, dir);
        EXPECT_TRUE(run.exited) << "ended by signal " << run.status - 128;
        EXPECT_EQ(run.status, outputClosed);
        EXPECT_EQ(run.standardError, "");
        EXPECT_EQ(readWholeFile("HILL.REC"), archive);
        EXPECT_EQ(directoryEntries("."), Lines{"HILL.REC"});
    }
}

// tarnwick remove HILL 1-3 --yes | head -c1: the rounds are removed, and the exit code
// says so; a reader that closed standard error as well changes nothing.
TEST(OutputStreams, ARemoveIntoAClosedPipeSaysByItsCodeWhatHappenedToTheArchive) {
    for (bool errorsIntoIt : {false, true}) {
        SCOPED_TRACE(errorsIntoIt ? "standard error closed too" : "standard output closed");
        ScratchDir dir;
        std::vector<StoredRound> rounds = hillRounds();
        rounds.push_back(rounds.front());
        Bytes archive = hillArchive(rounds);
        writeWholeFile("HILL.REC", archive);
        ClosedPipeRun run =
            runIntoClosedPipe({"remove", "HILL", "1-3", "--yes"}, dir, errorsIntoIt);
        EXPECT_TRUE(run.exited) << "ended by signal " << run.status - 128;
        EXPECT_EQ(run.status, 0) << run.standardError;
        EXPECT_EQ(readWholeFile("HILL.REC"), withoutRounds(archive, {1, 2, 3}));
        EXPECT_EQ(readWholeFile("HILL.REC.bak"), archive);
    }
    // Refused before the archive is touched: refused by its code, pipe or not.
    ScratchDir dir;
    Bytes archive = hillArchive();
    writeWholeFile("HILL.REC", archive);
    ClosedPipeRun refused = runIntoClosedPipe({"remove", "HILL", "7", "--yes"}, dir);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(readWholeFile("HILL.REC"), archive);
}

}  // namespace

// Runs a real program of the suite as a script would, with plain pipes and no terminal:
// standard input from a text, standard output and standard error collected. The program
// starts a session of its own, so that it has no controlling terminal either, whatever
// terminal the tests were started from.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct CommandProcess {
    pid_t pid = -1;
    int output = -1;  // the read ends of its standard output and standard error
    int error = -1;
    std::string standardOutput;  // what it wrote so far
    std::string standardError;
};

struct CommandRun {
    int exitStatus = -1;  // the exit code, or 128 + the signal that ended it
    std::string standardOutput;
    std::string standardError;
};

// Starts program with the arguments in directory; input is written to its standard input,
// which is then closed.
CommandProcess startCommand(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& directory, const std::string& input = "");
// Collects its output until its standard error holds text; false when it ends first or
// ten seconds pass.
bool waitForStandardError(CommandProcess& process, const std::string& text);
// Collects its output until it ends. A program still running after 60 seconds is killed
// and its exit status is -1.
CommandRun finishCommand(CommandProcess& process);
CommandRun runCommand(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& directory, const std::string& input = "");

// In a child process: runs program with the arguments in place of the process; ends it
// with 127 when that fails.
[[noreturn]] void execProgram(const std::string& program,
                              const std::vector<std::string>& arguments);

// The exit code in a status that waitpid gave, or 128 + the signal that ended the process.
int exitCodeOf(int waitStatus);

// Text cut into lines at "\n" (a last line without one included); a "\r" before the
// "\n" stays with its line.
std::vector<std::string> textLines(const std::string& text);

// Everything a descriptor gives until its end; the descriptor is closed.
std::string readToTheEnd(int descriptor);

// The id of a process that has ended, which no process has or will have while the test
// runs.
pid_t endedProcess();

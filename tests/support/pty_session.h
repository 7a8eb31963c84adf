// Runs a real program of the suite in a pseudo-terminal, as a user at a terminal would:
// the test reads what the program shows, types keys, and collects the exit status.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct PtySession {
    pid_t pid = -1;
    int master = -1;
    std::string output;         // everything the program wrote to the terminal so far
    termios modeAtStart{};      // the terminal's mode before the program started
    int exitStatus = -1;        // the exit code, or 128 + the signal that ended it
    std::string standardError;  // what the program wrote to stderr (collected at exit)
    int errorPipe = -1;
};

// The program's path in the build: programPath("CARDBOOK") is build/bin/CARDBOOK;
// simulatedClockProgramPath is the build of it whose clock is simulated.
std::string programPath(const std::string& program);
std::string simulatedClockProgramPath(const std::string& program);

// Starts program with the arguments in directory, with a terminal of 80 columns.
// extraEnvironment holds "NAME=value" entries added to the environment; typedBeforeStart
// is typed at the terminal before the program starts, as keys pressed while a script
// prepares the program's run.
PtySession startInPty(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& directory,
                      const std::vector<std::string>& extraEnvironment = {},
                      std::string_view typedBeforeStart = {});

// Reads output until it contains text (counted from the start of the output); false when
// the program ends or the time runs out first.
bool waitForOutput(PtySession& session, std::string_view text,
                   std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Types bytes at the terminal, as a user would.
void typeAtTerminal(PtySession& session, std::string_view bytes);

// Waits for the program to end, reading the rest of its output; returns exitStatus.
// A program still running after the timeout is killed and -1 is returned.
int waitForExit(PtySession& session, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Whether the program has not ended yet.
bool stillRunning(const PtySession& session);

// The terminal's mode now, read through the master side.
termios currentMode(const PtySession& session);
bool sameMode(const termios& a, const termios& b);

// The output split into lines at CR LF (the terminal turns each line end into CR LF);
// a last line without a line end is included.
std::vector<std::string> outputLines(const PtySession& session);

// Runs a program in a pty, types keys as the program asks for them (each entry of keys
// is sent once the output contains the matching entry of prompts, after the previous
// prompt; a program that ends before a prompt gets no more keys), and waits for exit.
struct PtyRun {
    int exitStatus = -1;
    std::vector<std::string> lines;
    std::string output;  // all that the program showed, as the lines are made from
    std::string standardError;
    bool terminalRestored = false;  // the terminal's mode at the end is the one at the start
};
using PromptsAndKeys = std::vector<std::pair<std::string, std::string>>;
PtyRun runInPty(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& directory, const PromptsAndKeys& promptsAndKeys = {},
                const std::vector<std::string>& extraEnvironment = {},
                std::string_view typedBeforeStart = {});

// The run of a session that a test drove itself: waits for its exit and closes the terminal.
PtyRun finishPtyRun(PtySession& session);

// CARDBOOK COURSE run in the directory, answering as runInPty does.
PtyRun runCardbook(const std::string& course, const std::string& directory,
                   const PromptsAndKeys& promptsAndKeys = {});

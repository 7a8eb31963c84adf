/*
 * Runs a program in a forked child with a pseudo-terminal as its standard input and output and a
 * separate pipe for its standard error. startInPty returns the PtySession that the other functions
 * share: typeAtTerminal writes to its master side, and the waiting functions gather what the
 * program shows in output. waitForExit comes after the last exchange, since it reaps the child,
 * then drains the terminal and the pipe. finishPtyRun makes a PtyRun of the ended session and
 * closes the master; runInPty goes through the whole sequence, answering prompts in order.
 */
#include "tests/support/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "tests/support/capabilities.h"
#include "tests/support/command_run.h"

namespace {

using Clock = std::chrono::steady_clock;

// Reads what is available within the wait; false once the terminal is closed.
bool readSome(PtySession& session, int waitMilliseconds) {
    pollfd fd{session.master, POLLIN, 0};
    int ready = poll(&fd, 1, waitMilliseconds);
    if (ready <= 0) {
        // A wait that ran out or was interrupted by a signal is not the end of the terminal, so
        // the caller may try again.
        return ready == 0 || errno == EINTR;
    }
    char buffer[4096];
    ssize_t n = read(session.master, buffer, sizeof buffer);
    if (n <= 0) {
        return false;  // EIO once the program has closed the terminal
    }
    session.output.append(buffer, static_cast<size_t>(n));
    return true;
}

// Once the program has ended, the terminal's other side is closed, and what the program
// wrote last may still be on its way: the output is read until the terminal reports its
// end (EIO), or for a short while when something else still holds it open.
void readToTheEnd(PtySession& session) {
    // The wait starts anew after each read, so it limits the silence, not the whole time.
    constexpr int lastOutputWaitMilliseconds = 200;
    for (;;) {
        pollfd fd{session.master, POLLIN, 0};
        if (poll(&fd, 1, lastOutputWaitMilliseconds) <= 0) {
            return;
        }
        char buffer[4096];
        ssize_t n = read(session.master, buffer, sizeof buffer);
        if (n <= 0) {
            return;
        }
        session.output.append(buffer, static_cast<size_t>(n));
    }
}

// Reads until every write end of the pipe is closed, which is why it is called after the program
// has ended. The descriptor is then set to -1, so that a second call does nothing.
void collectStandardError(PtySession& session) {
    if (session.errorPipe < 0) {
        return;
    }
    char buffer[4096];
    ssize_t n;
    while ((n = read(session.errorPipe, buffer, sizeof buffer)) > 0) {
        session.standardError.append(buffer, static_cast<size_t>(n));
    }
    close(session.errorPipe);
    session.errorPipe = -1;
}

}  // namespace

std::string programPath(const std::string& program) {
    return std::string(TARNWICK_BIN_DIR) + "/" + program;
}

std::string simulatedClockProgramPath(const std::string& program) {
    return std::string(TARNWICK_TEST_BIN_DIR) + "/" + program;
}

PtySession startInPty(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& directory,
                      const std::vector<std::string>& extraEnvironment,
                      std::string_view typedBeforeStart) {
    PtySession session;
    int errorPipe[2];
    if (pipe(errorPipe) != 0) {
        throw std::runtime_error("pipe failed");
    }
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 80;
    // The terminal is opened and its mode read before the fork, so that the mode at start
    // is the one the program finds, however soon the program changes it.
    int slave = -1;
    if (openpty(&session.master, &slave, nullptr, nullptr, &size) != 0) {
        throw std::runtime_error("openpty failed");
    }
    tcgetattr(session.master, &session.modeAtStart);
    // These bytes are already waiting in the terminal's input queue when the program starts.
    typeAtTerminal(session, typedBeforeStart);
    pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        close(session.master);
        // login_tty starts a new session with the terminal as its controlling terminal and puts it
        // on descriptors 0, 1 and 2. The pipe can therefore take over standard error only after
        // this call.
        if (login_tty(slave) != 0) {
            // _exit leaves out the exit handlers and stdio buffers that the child has copied from
            // the test process.
            _exit(125);
        }
        // The programs run as a user would run them: permission bits count.
        dropFilePermissionOverridesForExec();
        dup2(errorPipe[1], STDERR_FILENO);
        close(errorPipe[0]);
        close(errorPipe[1]);
        if (chdir(directory.c_str()) != 0) {
            _exit(126);
        }
        for (const std::string& entry : extraEnvironment) {
            // putenv keeps the pointer, not a copy; the strings live on in the child's memory
            // until the program takes its place.
            putenv(const_cast<char*>(entry.c_str()));
        }
        execProgram(program, arguments);
    }
    // The parent has to close its copies: an open slave would keep the master from reporting the
    // end, and an open write end would keep the error pipe from ending.
    close(slave);
    close(errorPipe[1]);
    session.errorPipe = errorPipe[0];
    session.pid = pid;
    return session;
}

// The search covers all output since the start, so a text that has been shown before is found at
// once. Reading in slices of 20 ms keeps the deadline checked while the program is silent.
bool waitForOutput(PtySession& session, std::string_view text, std::chrono::milliseconds timeout) {
    Clock::time_point deadline = Clock::now() + timeout;
    while (session.output.find(text) == std::string::npos) {
        if (Clock::now() >= deadline) {
            return false;
        }
        if (!readSome(session, 20)) {
            return session.output.find(text) != std::string::npos;
        }
    }
    return true;
}

// A write may take only part of the bytes, so the rest is offered again; an error ends the typing
// without a report.
void typeAtTerminal(PtySession& session, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(session.master, bytes.data(), bytes.size());
        if (n <= 0) {
            return;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

int waitForExit(PtySession& session, std::chrono::milliseconds timeout) {
    Clock::time_point deadline = Clock::now() + timeout;
    int status = 0;
    for (;;) {
        // The terminal is read while waiting, as a program whose output nobody takes would block
        // once the terminal's buffer is full.
        readSome(session, 10);
        pid_t done = waitpid(session.pid, &status, WNOHANG);
        if (done == session.pid) {
            break;
        }
        if (Clock::now() >= deadline) {
            // A program that overruns the time is killed and then reaped, so that no zombie is
            // left; the status -1 stands for this case.
            kill(session.pid, SIGKILL);
            waitpid(session.pid, &status, 0);
            session.exitStatus = -1;
            collectStandardError(session);
            return -1;
        }
    }
    readToTheEnd(session);
    session.exitStatus = exitCodeOf(status);
    collectStandardError(session);
    return session.exitStatus;
}

// With WNOHANG, waitpid gives 0 only while the child has not ended. Finding it ended also collects
// its exit status, which the system hands out once.
bool stillRunning(const PtySession& session) {
    int status = 0;
    return waitpid(session.pid, &status, WNOHANG) == 0;
}

termios currentMode(const PtySession& session) {
    termios mode{};
    tcgetattr(session.master, &mode);
    return mode;
}

// Compares the flags and control characters field by field; the line speeds are left out.
bool sameMode(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// Lines end in "\r\n", as a terminal in its usual mode turns "\n" into that. "a\r\n\r\nb" gives
// "a", "" and "b"; a final "\r\n" adds no empty line, and a lone "\n" stays inside its line.
std::vector<std::string> outputLines(const PtySession& session) {
    std::vector<std::string> lines;
    std::string_view rest = session.output;
    for (;;) {
        size_t end = rest.find("\r\n");
        if (end == std::string_view::npos) {
            if (!rest.empty()) {
                lines.emplace_back(rest);
            }
            return lines;
        }
        lines.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end + 2);
    }
}

PtyRun finishPtyRun(PtySession& session) {
    PtyRun run;
    run.exitStatus = waitForExit(session);
    run.lines = outputLines(session);
    run.output = session.output;
    run.standardError = session.standardError;
    // The mode is asked through the master, so this has to happen before the master is closed.
    run.terminalRestored = sameMode(currentMode(session), session.modeAtStart);
    close(session.master);
    return run;
}

PtyRun runInPty(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& directory, const PromptsAndKeys& promptsAndKeys,
                const std::vector<std::string>& extraEnvironment,
                std::string_view typedBeforeStart) {
    PtySession session =
        startInPty(program, arguments, directory, extraEnvironment, typedBeforeStart);
    size_t searchFrom = 0;
    for (const auto& [prompt, keys] : promptsAndKeys) {
        // Each prompt is looked for after the previous one, so that repeated questions
        // are answered one at a time.
        Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
        size_t found;
        while ((found = session.output.find(prompt, searchFrom)) == std::string::npos &&
               Clock::now() < deadline) {
            if (!readSome(session, 20)) {
                break;
            }
        }
        // When a prompt does not come, the remaining keys are not typed; the run is still
        // finished, so the caller gets the output up to that point.
        if (found == std::string::npos) {
            break;
        }
        // A prompt of 5 characters found at 40 moves the next search to 45, past its own text.
        searchFrom = found + prompt.size();
        typeAtTerminal(session, keys);
    }
    return finishPtyRun(session);
}

PtyRun runCardbook(const std::string& course, const std::string& directory,
                   const PromptsAndKeys& promptsAndKeys) {
    return runInPty(programPath("CARDBOOK"), {course}, directory, promptsAndKeys);
}

/*
 * Starts a program in a child process with its three standard streams on pipes, feeds it its
 * input, and gathers what it writes until both output pipes are closed. startCommand hands back a
 * CommandProcess that carries the process id, the open read ends and the text so far;
 * waitForStandardError and finishCommand both add to that text through collectSome, so nothing
 * read while waiting is lost. A started command has to go through finishCommand, which closes the
 * pipes and reaps the child. The remaining helpers exec a program, read an exit status and split
 * or collect text.
 */
#include "tests/support/command_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string_view>

#include "tests/support/capabilities.h"

namespace {

using Clock = std::chrono::steady_clock;

// With O_CLOEXEC the pipe ends vanish from the child at exec. Otherwise the program would itself
// hold the write end of its own input and never see that input end.
void makePipe(int ends[2]) {
    if (pipe2(ends, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
}

// Reads what is there into text; false once the pipe is closed.
bool readInto(int descriptor, std::string& text) {
    char buffer[65536];
    ssize_t count = read(descriptor, buffer, sizeof buffer);
    if (count > 0) {
        text.append(buffer, static_cast<std::size_t>(count));
        return true;
    }
    // A count of 0 is the end of the pipe. A read broken off by a signal is no end, so the caller
    // is told to try again.
    return count < 0 && errno == EINTR;
}

}  // namespace

CommandProcess startCommand(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& directory, const std::string& input) {
    int in[2];
    int out[2];
    int err[2];
    makePipe(in);
    makePipe(out);
    makePipe(err);
    pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        setsid();
        // The programs run as a user would run them: permission bits count.
        dropFilePermissionOverridesForExec();
        // The copies that dup2 makes do not have the close-on-exec flag, so these three stay open
        // in the program.
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        // The directory changes before the exec, so a relative program path is looked up from the
        // new directory. 126 tells this failure from the 127 of a failed exec.
        if (chdir(directory.c_str()) != 0) {
            _exit(126);
        }
        // An ignored signal stays ignored through exec, and the parent ignores SIGPIPE from its
        // first startCommand on; the program must get the default back.
        signal(SIGPIPE, SIG_DFL);
        execProgram(program, arguments);
    }
    // The parent gives up its copies of the child's ends. If it kept the write ends, the output
    // pipes would never report their end.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // A program that does not read its input must not make the test wait, nor end it.
    signal(SIGPIPE, SIG_IGN);
    std::string_view rest = input;
    while (!rest.empty()) {
        // A write may take only part of the text, so the loop goes on with the rest. When the
        // program has closed its input the write fails and what is left is dropped.
        ssize_t written = write(in[1], rest.data(), rest.size());
        if (written <= 0) {
            break;
        }
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    close(in[1]);
    CommandProcess process;
    process.pid = pid;
    process.output = out[0];
    process.error = err[0];
    return process;
}

namespace {

// Reads what comes within the wait; false once both pipes are closed.
bool collectSome(CommandProcess& process, int waitMilliseconds) {
    if (process.output < 0 && process.error < 0) {
        return false;
    }
    // poll skips a negative descriptor and leaves its revents at 0, so a pipe already closed can
    // stay in the array.
    pollfd fds[2] = {{process.output, POLLIN, 0}, {process.error, POLLIN, 0}};
    if (poll(fds, 2, waitMilliseconds) < 0 && errno != EINTR) {
        return false;
    }
    // Any event leads to a read, not POLLIN alone: a pipe that is closed and empty may report only
    // a hangup, and it is the read of 0 bytes that shows its end.
    if (process.output >= 0 && fds[0].revents != 0 &&
        !readInto(process.output, process.standardOutput)) {
        close(process.output);
        process.output = -1;
    }
    if (process.error >= 0 && fds[1].revents != 0 &&
        !readInto(process.error, process.standardError)) {
        close(process.error);
        process.error = -1;
    }
    return true;
}

}  // namespace

bool waitForStandardError(CommandProcess& process, const std::string& text) {
    Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    while (process.standardError.find(text) == std::string::npos) {
        if (Clock::now() >= deadline || !collectSome(process, 20)) {
            // Looks once more, because the text may have come in just before the pipes closed or
            // the time ran out.
            return process.standardError.find(text) != std::string::npos;
        }
    }
    return true;
}

CommandRun finishCommand(CommandProcess& process) {
    Clock::time_point deadline = Clock::now() + std::chrono::seconds(60);
    // The program counts as ended when both of its output pipes are closed, not when its process
    // exits.
    while (Clock::now() < deadline && collectSome(process, 100)) {
    }
    CommandRun run;
    run.standardOutput = process.standardOutput;
    run.standardError = process.standardError;
    int status = 0;
    // A pipe still open here means that the loop gave up. The child is killed and then waited for,
    // so that no zombie stays, and exitStatus keeps its -1.
    if (process.output >= 0 || process.error >= 0) {
        kill(process.pid, SIGKILL);
        waitpid(process.pid, &status, 0);
        for (int* descriptor : {&process.output, &process.error}) {
            if (*descriptor >= 0) {
                close(*descriptor);
                *descriptor = -1;
            }
        }
        return run;
    }
    waitpid(process.pid, &status, 0);
    run.exitStatus = exitCodeOf(status);
    return run;
}

CommandRun runCommand(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& directory, const std::string& input) {
    CommandProcess process = startCommand(program, arguments, directory, input);
    return finishCommand(process);
}

void execProgram(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv failed. _exit leaves out the exit handlers and the buffered output
    // that the child copied from the test process.
    _exit(127);
}

int exitCodeOf(int waitStatus) {
    if (WIFEXITED(waitStatus)) {
        return WEXITSTATUS(waitStatus);
    }
    if (WIFSIGNALED(waitStatus)) {
        // A program ended by SIGKILL, signal 9, gives 137.
        return 128 + WTERMSIG(waitStatus);
    }
    return -1;
}

std::vector<std::string> textLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string_view rest = text;
    // An empty text gives no lines, and a final line end adds no empty one: "a\n\nb\n" gives "a",
    // "" and "b".
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        if (end == std::string_view::npos) {
            lines.emplace_back(rest);
            break;
        }
        lines.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    return lines;
}

std::string readToTheEnd(int descriptor) {
    std::string text;
    char buffer[65536];
    ssize_t count;
    while ((count = read(descriptor, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(count));
    }
    close(descriptor);
    return text;
}

pid_t endedProcess() {
    // Above the most process ids the kernel ever hands out (PID_MAX_LIMIT, 2^22), so that
    // no process started meanwhile can take it, as the id of a child that has ended can be
    // taken where the ids wrap around soon (a pid_max of 32768 and many tests at once).
    return (1 << 22) + 1;
}

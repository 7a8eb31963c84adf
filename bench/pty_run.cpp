// The timing driver of scripts/bench: runs a program of the suite in a pseudo-terminal as a
// user at a terminal would (answering each yes/no question with one key), or runs the I/O
// floor of the same work (cat over the records file, dd from /dev/zero into a file),
// several times, and prints the median and spread of the wall time and the peak memory.
//
//   pty_run [--runs N] [--warmup N] [--expect CODE] [--dir DIR] [--answer KEY] -- PROGRAM [ARGS...]
//   pty_run [--runs N] [--warmup N] --floor READ_FILE WRITE_FILE BYTES
//
// The one output line holds key=value pairs, all times in milliseconds:
//   runs median_ms min_ms max_ms prompt_ms maxrss_kib exit
// prompt_ms is the median time until the first question was on the screen (0 when none
// came); maxrss_kib the largest ru_maxrss of one measured run; exit the first exit code
// that was not the expected one (--expect, 0 by default), whose output goes to stderr. The time
// runs from just before the fork to the moment the child has been reaped; the child is watched
// through a pidfd, so no polling interval is added to it.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The questions of the suite all end with this text; the answer key goes after it.
constexpr std::string_view questionEnd = "(y/n)?";

struct Options {
    int runs = 5;
    int warmup = 1;
    int expectedExit = 0;
    std::string directory = ".";
    std::string answer = "y";
    bool floor = false;
    std::string readFile;   // --floor: the file cat reads
    std::string writeFile;  // --floor: the file dd writes
    std::string byteCount;  // --floor: how many bytes dd writes
    std::vector<std::string> command;
};

// One measured run.
struct RunResult {
    double milliseconds = 0;
    double promptMilliseconds = 0;
    long maxRssKib = 0;
    int exitCode = 0;
    std::string output;  // what the program showed, for the message when it fails
};

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "pty_run: %s\n", message.c_str());
    std::exit(2);
}

[[noreturn]] void usage() {
    fail(
        "usage: pty_run [--runs N] [--warmup N] [--expect CODE] [--dir DIR] [--answer KEY] -- "
        "PROGRAM "
        "[ARGS...]\n       pty_run [--runs N] [--warmup N] --floor READ_FILE WRITE_FILE "
        "BYTES");
}

Options parseOptions(int argc, char** argv) {
    Options options;
    int i = 1;
    auto value = [&](const char* name) -> std::string {
        if (i + 1 >= argc) {
            fail(std::string("missing value after ") + name);
        }
        return argv[++i];
    };
    for (; i < argc; ++i) {
        std::string_view word = argv[i];
        if (word == "--runs") {
            options.runs = std::atoi(value("--runs").c_str());
        } else if (word == "--warmup") {
            options.warmup = std::atoi(value("--warmup").c_str());
        } else if (word == "--expect") {
            options.expectedExit = std::atoi(value("--expect").c_str());
        } else if (word == "--dir") {
            options.directory = value("--dir");
        } else if (word == "--answer") {
            options.answer = value("--answer");
        } else if (word == "--floor") {
            options.floor = true;
            options.readFile = value("--floor");
            options.writeFile = value("--floor");
            options.byteCount = value("--floor");
        } else if (word == "--") {
            for (++i; i < argc; ++i) {
                options.command.emplace_back(argv[i]);
            }
        } else {
            usage();
        }
    }
    if (options.runs < 1 || options.warmup < 0 || options.floor == !options.command.empty()) {
        usage();
    }
    return options;
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int exitCodeOf(int status) {
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return -1;
}

std::vector<char*> argumentVector(const std::vector<std::string>& words) {
    std::vector<char*> vector;
    for (const std::string& word : words) {
        vector.push_back(const_cast<char*>(word.c_str()));
    }
    vector.push_back(nullptr);
    return vector;
}

// Reaps the child and keeps its peak memory; the pidfd has reported that it ended.
void reap(pid_t pid, RunResult& result) {
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            fail(std::string("wait4: ") + std::strerror(errno));
        }
    }
    result.exitCode = exitCodeOf(status);
    result.maxRssKib = usage.ru_maxrss;
}

// Runs the command in a terminal of 80 columns in the directory. Output is read as it
// comes, so the program never waits on a full terminal buffer, and each question is
// answered as soon as it is on the screen.
RunResult runInPty(const Options& options) {
    std::vector<char*> arguments = argumentVector(options.command);
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 80;
    RunResult result;
    int master = -1;
    Clock::time_point start = Clock::now();
    pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0) {
        fail(std::string("forkpty: ") + std::strerror(errno));
    }
    if (pid == 0) {
        if (chdir(options.directory.c_str()) != 0) {
            _exit(126);
        }
        execv(arguments[0], arguments.data());
        _exit(127);
    }
    // Through syscall: the C library's declaration is missing its C linkage.
    int childEnded = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (childEnded < 0) {
        fail(std::string("pidfd_open: ") + std::strerror(errno));
    }
    std::size_t answeredUpTo = 0;
    bool terminalOpen = true;
    bool running = true;
    while (running) {
        pollfd watched[2] = {{childEnded, POLLIN, 0}, {master, POLLIN, 0}};
        if (poll(watched, terminalOpen ? 2 : 1, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(std::string("poll: ") + std::strerror(errno));
        }
        if (terminalOpen && (watched[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            char buffer[4096];
            ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) {
                terminalOpen = false;  // EIO once the last holder of the terminal closed it
            } else {
                result.output.append(buffer, static_cast<std::size_t>(n));
                std::size_t question = result.output.find(questionEnd, answeredUpTo);
                if (question != std::string::npos) {
                    if (result.promptMilliseconds == 0) {
                        result.promptMilliseconds = millisecondsSince(start);
                    }
                    answeredUpTo = question + questionEnd.size();
                    if (write(master, options.answer.data(), options.answer.size()) < 0) {
                        fail(std::string("writing the answer: ") + std::strerror(errno));
                    }
                }
            }
        }
        if ((watched[0].revents & POLLIN) != 0) {
            reap(pid, result);
            result.milliseconds = millisecondsSince(start);
            running = false;
        }
    }
    close(childEnded);
    close(master);
    return result;
}

// Starts one command with its standard output sent to a file (created empty, or emptied,
// as the programs create their reports) and waits for it; returns the wall time.
double spawnTimed(const std::vector<std::string>& command, const std::string& outputFile,
                  bool truncate, RunResult& result) {
    std::vector<char*> arguments = argumentVector(command);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int flags = O_WRONLY | (truncate ? O_CREAT | O_TRUNC : 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), flags, 0644);
    Clock::time_point start = Clock::now();
    pid_t pid = -1;
    int error = posix_spawnp(&pid, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        fail("cannot start " + command[0] + ": " + std::strerror(error));
    }
    RunResult one;
    reap(pid, one);
    double milliseconds = millisecondsSince(start);
    result.maxRssKib = std::max(result.maxRssKib, one.maxRssKib);
    if (one.exitCode != 0) {
        result.exitCode = one.exitCode;
    }
    return milliseconds;
}

// The I/O floor of one run: the records file read once by cat, and as many bytes as the
// reports hold written into one file that is emptied first, as a report is. dd writes
// them in blocks of 1 MiB, the fewest system calls the kernel can take them in; head -c
// would take twice as long through its small buffer and make a floor too easy to meet.
RunResult runFloor(const Options& options) {
    RunResult result;
    result.milliseconds = spawnTimed({"cat", options.readFile}, "/dev/null", false, result);
    result.milliseconds += spawnTimed({"dd", "if=/dev/zero", "bs=1M", "count=" + options.byteCount,
                                       "iflag=count_bytes", "status=none"},
                                      options.writeFile, true, result);
    return result;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options options = parseOptions(argc, argv);
    // A child that stops early must not end the driver through a write to its terminal.
    signal(SIGPIPE, SIG_IGN);

    std::vector<double> times;
    std::vector<double> promptTimes;
    long maxRssKib = 0;
    int exitCode = options.expectedExit;
    for (int run = 0; run < options.warmup + options.runs; ++run) {
        RunResult result = options.floor ? runFloor(options) : runInPty(options);
        if (result.exitCode != options.expectedExit && exitCode == options.expectedExit) {
            exitCode = result.exitCode;
            std::string tail =
                result.output.substr(result.output.size() > 2000 ? result.output.size() - 2000 : 0);
            std::fprintf(stderr, "pty_run: exit code %d; the program showed:\n%s\n",
                         result.exitCode, tail.c_str());
        }
        if (run < options.warmup) {
            continue;
        }
        times.push_back(result.milliseconds);
        promptTimes.push_back(result.promptMilliseconds);
        maxRssKib = std::max(maxRssKib, result.maxRssKib);
    }
    std::printf(
        "runs=%d median_ms=%.3f min_ms=%.3f max_ms=%.3f prompt_ms=%.3f maxrss_kib=%ld "
        "exit=%d\n",
        options.runs, median(times), *std::min_element(times.begin(), times.end()),
        *std::max_element(times.begin(), times.end()), median(promptTimes), maxRssKib, exitCode);
    return 0;
}

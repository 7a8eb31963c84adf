// The timing driver of scripts/bench: runs a program of the suite in a pseudo-terminal as a
// user at a terminal would (answering each yes/no question with one key), or runs the I/O
// floor of the same work, several times, and prints the median and spread of the wall time
// and the peak memory.
//
//   pty_run [--runs N] [--warmup N] [--expect CODE] [--dir DIR] [--answer KEY]
//           [--no-terminal] -- PROGRAM [ARGS...]
//   pty_run [--runs N] [--warmup N] [--writes replace|new|in-place] [--sync]
//           --floor|--head-floor READ_FILE [WRITE_FILE=BYTES ...]
//
// The floor is what the kernel and the file system need for the same reads and writes:
// cat reads READ_FILE to /dev/null, then the driver itself writes BYTES zero bytes into
// each WRITE_FILE in blocks of 1 MiB, in the order given, in the way --writes names:
//   replace   (the default) into a new file beside WRITE_FILE (WRITE_FILE.floor-new),
//             closed and renamed over the WRITE_FILE that the run before left, as the
//             programs replace their reports and exports
//   new       into WRITE_FILE created anew where no file stands (one left by the run
//             before is removed first and the file system synced, outside the time), as
//             an export to a new name
//   in-place  into WRITE_FILE emptied in place (O_TRUNC), a write the programs never do,
//             kept to compare with the measurements before
// --sync syncs each file before its rename and the directory after it, as the database
// export does. So the floor has one process start, like the program, and the fewest
// system calls for its writes.
// --no-terminal starts the program in a session of its own with no terminal at all, its
// standard input and output /dev/null, as from a job without one.
// --head-floor writes each file with head -c BYTES /dev/zero instead (emptied in place), the
// common shell idiom, whose small buffer makes it several times slower.
//
// The one output line holds key=value pairs, all times in milliseconds:
//   runs median_ms min_ms max_ms user_ms system_ms prompt_ms maxrss_kib exit
// user_ms and system_ms are the medians of the processor time in user space and in the
// kernel; prompt_ms is the median time until the first question was on the screen (0 when
// none came); maxrss_kib the largest ru_maxrss of one measured run; exit the first exit
// code that was not the expected one (--expect, 0 by default), whose output goes to
// stderr. The time runs from just before the fork to the moment the child has been
// reaped; the child is watched through a pidfd, so no polling interval is added to it.
// A program named datemark is refused outside a new user namespace (unshare -r), the only
// place where its set of the clock is refused.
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
    bool headFloor = false;   // --head-floor: the files are written by head -c
    bool noTerminal = false;  // --no-terminal: no terminal, a session of its own
    // --writes: how the floor writes its files, and --sync: whether it syncs them.
    enum class Writes { replace, newName, inPlace };
    Writes writes = Writes::replace;
    bool sync = false;
    std::string readFile;  // --floor: the file cat reads
    // --floor: the files written, and how many bytes each.
    std::vector<std::pair<std::string, std::uint64_t>> writeFiles;
    std::vector<std::string> command;
};

// One measured run.
struct RunResult {
    double milliseconds = 0;
    double promptMilliseconds = 0;
    double userMilliseconds = 0;
    double systemMilliseconds = 0;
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
        "usage: pty_run [--runs N] [--warmup N] [--expect CODE] [--dir DIR] [--answer KEY] "
        "[--no-terminal] -- PROGRAM [ARGS...]\n"
        "       pty_run [--runs N] [--warmup N] [--writes replace|new|in-place] [--sync] "
        "--floor|--head-floor READ_FILE [WRITE_FILE=BYTES ...]");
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
        } else if (word == "--no-terminal") {
            options.noTerminal = true;
        } else if (word == "--writes") {
            std::string writes = value("--writes");
            if (writes == "replace") {
                options.writes = Options::Writes::replace;
            } else if (writes == "new") {
                options.writes = Options::Writes::newName;
            } else if (writes == "in-place") {
                options.writes = Options::Writes::inPlace;
            } else {
                usage();
            }
        } else if (word == "--sync") {
            options.sync = true;
        } else if (word == "--floor" || word == "--head-floor") {
            options.floor = true;
            options.headFloor = word == "--head-floor";
            options.readFile = value("--floor");
            for (; i + 1 < argc && std::strchr(argv[i + 1], '=') != nullptr; ++i) {
                std::string_view fileAndSize = argv[i + 1];
                std::size_t equals = fileAndSize.rfind('=');
                options.writeFiles.emplace_back(
                    std::string(fileAndSize.substr(0, equals)),
                    std::strtoull(std::string(fileAndSize.substr(equals + 1)).c_str(), nullptr,
                                  10));
            }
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

double milliseconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1000 + static_cast<double>(time.tv_usec) / 1000;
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
    vector.reserve(words.size() + 1);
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
    result.maxRssKib = std::max(result.maxRssKib, usage.ru_maxrss);
    result.userMilliseconds += milliseconds(usage.ru_utime);
    result.systemMilliseconds += milliseconds(usage.ru_stime);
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

// Starts one command with its standard output sent to a file (emptied first, unless it
// is /dev/null) and waits for it; returns the wall time.
double spawnTimed(const std::vector<std::string>& command, const std::string& output,
                  RunResult& result) {
    std::vector<char*> arguments = argumentVector(command);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int flags = output == "/dev/null" ? O_WRONLY : O_WRONLY | O_CREAT | O_TRUNC;
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), flags, 0644);
    Clock::time_point start = Clock::now();
    pid_t pid = -1;
    int error = posix_spawnp(&pid, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        fail("cannot start " + command[0] + ": " + std::strerror(error));
    }
    reap(pid, result);
    return millisecondsSince(start);
}

void syncOrFail(int descriptor, const std::string& name) {
    while (fsync(descriptor) != 0) {
        if (errno != EINTR) {
            fail("syncing " + name + ": " + std::strerror(errno));
        }
    }
}

// The directory part of a name, "." for a name without one.
std::string directoryOf(const std::string& name) {
    std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? "." : name.substr(0, slash + 1);
}

// Writes count zero bytes into name in the way the options say (see the top of the file);
// returns the wall time.
double writeZeros(const Options& options, const std::string& name, std::uint64_t count) {
    static const std::vector<char> zeros(1 << 20, 0);
    using Writes = Options::Writes;
    const std::string written = options.writes == Writes::replace ? name + ".floor-new" : name;
    if (options.writes != Writes::inPlace && unlink(written.c_str()) == 0) {
        // Left by the run before: removed outside the time, its blocks given back first.
        int directory = open(directoryOf(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (directory >= 0) {
            syncfs(directory);
            close(directory);
        }
    }
    const int flags = options.writes == Writes::inPlace ? O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC
                                                        : O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
    Clock::time_point start = Clock::now();
    int file = open(written.c_str(), flags, 0644);
    if (file < 0) {
        fail("cannot create " + written + ": " + std::strerror(errno));
    }
    while (count > 0) {
        std::size_t block = count < zeros.size() ? static_cast<std::size_t>(count) : zeros.size();
        ssize_t n = write(file, zeros.data(), block);
        if (n <= 0) {
            fail("writing " + written + ": " + std::strerror(errno));
        }
        count -= static_cast<std::uint64_t>(n);
    }
    if (options.sync) {
        syncOrFail(file, written);
    }
    if (close(file) != 0) {
        fail("closing " + written + ": " + std::strerror(errno));
    }
    if (options.writes == Writes::replace && rename(written.c_str(), name.c_str()) != 0) {
        fail("renaming " + written + " over " + name + ": " + std::strerror(errno));
    }
    if (options.sync) {
        int directory = open(directoryOf(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (directory < 0) {
            fail("opening the directory of " + name + ": " + std::strerror(errno));
        }
        syncOrFail(directory, name);
        close(directory);
    }
    return millisecondsSince(start);
}

// Runs the command in the directory in a session of its own, with no terminal and with
// /dev/null for its standard input, output and error, as a job without a terminal would.
RunResult runWithoutTerminal(const Options& options) {
    std::vector<char*> arguments = argumentVector(options.command);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        posix_spawn_file_actions_addopen(&actions, descriptor, "/dev/null", O_RDWR, 0);
    }
    posix_spawn_file_actions_addchdir_np(&actions, options.directory.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    RunResult result;
    Clock::time_point start = Clock::now();
    pid_t pid = -1;
    int error = posix_spawn(&pid, arguments[0], &actions, &attributes, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        fail("cannot start " + options.command[0] + ": " + std::strerror(error));
    }
    reap(pid, result);
    result.milliseconds = millisecondsSince(start);
    return result;
}

// The I/O floor of one run (see the top of the file); the kernel time of the writes is
// the driver's own.
RunResult runFloor(const Options& options) {
    RunResult result;
    result.milliseconds = spawnTimed({"cat", options.readFile}, "/dev/null", result);
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    for (const auto& [name, count] : options.writeFiles) {
        result.milliseconds +=
            options.headFloor
                ? spawnTimed({"head", "-c", std::to_string(count), "/dev/zero"}, name, result)
                : writeZeros(options, name, count);
    }
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    result.systemMilliseconds += milliseconds(after.ru_stime) - milliseconds(before.ru_stime);
    return result;
}

// Whether the driver runs in a user namespace of its own, where a set of the clock is
// refused: the initial namespace maps the whole range of user ids.
bool inNewUserNamespace() {
    std::FILE* map = std::fopen("/proc/self/uid_map", "r");
    if (map == nullptr) {
        return false;
    }
    unsigned long inside = 0;
    unsigned long outside = 0;
    unsigned long count = 0;
    int fields = std::fscanf(map, "%lu %lu %lu", &inside, &outside, &count);
    std::fclose(map);
    return fields == 3 && count != 4294967295UL;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options options = parseOptions(argc, argv);
    // datemark sets the machine's clock; it is only ever started where that is refused.
    if (!options.command.empty() && std::string_view(options.command[0]).ends_with("datemark") &&
        !inNewUserNamespace()) {
        fail("datemark would set the machine's clock here; run pty_run under unshare -r");
    }
    // A child that stops early must not end the driver through a write to its terminal.
    signal(SIGPIPE, SIG_IGN);

    std::vector<double> times;
    std::vector<double> promptTimes;
    std::vector<double> userTimes;
    std::vector<double> systemTimes;
    long maxRssKib = 0;
    int exitCode = options.expectedExit;
    for (int run = 0; run < options.warmup + options.runs; ++run) {
        RunResult result = options.floor        ? runFloor(options)
                           : options.noTerminal ? runWithoutTerminal(options)
                                                : runInPty(options);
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
        userTimes.push_back(result.userMilliseconds);
        systemTimes.push_back(result.systemMilliseconds);
        maxRssKib = std::max(maxRssKib, result.maxRssKib);
    }
    std::printf(
        "runs=%d median_ms=%.3f min_ms=%.3f max_ms=%.3f user_ms=%.3f system_ms=%.3f "
        "prompt_ms=%.3f maxrss_kib=%ld exit=%d\n",
        options.runs, median(times), *std::min_element(times.begin(), times.end()),
        *std::max_element(times.begin(), times.end()), median(userTimes), median(systemTimes),
        median(promptTimes), maxRssKib, exitCode);
    return 0;
}

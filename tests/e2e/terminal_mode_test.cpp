// The terminal around a real yesno (and CARDBOOK's and tarnwick remove's questions): raw
// while a key is awaited, and left in the mode it was found in on every way out (answer, Ctrl+C,
// signals, a stop by the shell); the program's behaviour when there is no terminal, or when the
// terminal goes away.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix/sanitizer_build.h"
#include "tests/support/command_run.h"
#include "tests/support/game_files.h"
#include "tests/support/pty_session.h"
#include "tests/support/scratch_dir.h"

namespace {

using Lines = std::vector<std::string>;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const std::string question = "Go on (y/n)?";

bool rawForKeys(const termios& mode) {
    return (mode.c_lflag & (ICANON | ECHO)) == 0 && (mode.c_iflag & ICRNL) == 0 &&
           (mode.c_lflag & ISIG) != 0;
}

// Makes every later read of a terminal's mode (the TCGETS request) fail with EPERM, in
// this process and the program it then starts; false where that cannot be arranged.
bool refuseTerminalModeReads() {
#if defined(__x86_64__)
    constexpr std::uint32_t architecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr std::uint32_t architecture = AUDIT_ARCH_AARCH64;
#else
    constexpr std::uint32_t architecture = 0;
#endif
    if (architecture == 0) {
        return false;
    }
    // On both, the low half of an argument is its first 32 bits.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, architecture, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_ioctl, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[1])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, TCGETS, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// How yesno is started when the test needs more than startInPty offers.
struct Launch {
    int ignoredSignal = 0;         // ignored from the start: SIGHUP as under nohup
    bool ownProcessGroup = false;  // a job of a shell: Ctrl+Z and SIGTSTP really stop it
    int standardOutput = -1;       // where stdout goes; the terminal when -1
    bool refuseModeRead = false;   // reading the terminal's mode fails with EPERM
};

// Starts yesno "Go on" on a new pseudo-terminal. The mode at start is read before the
// program runs. With ownProcessGroup, session.pid is a small shell of the test that waits
// for yesno and exits with its status, and yesno runs in the terminal's foreground group.
PtySession launchYesno(const Launch& how) {
    PtySession session;
    int slave = -1;
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 80;
    if (openpty(&session.master, &slave, nullptr, nullptr, &size) != 0) {
        ADD_FAILURE() << "openpty failed";
        return session;
    }
    tcgetattr(session.master, &session.modeAtStart);
    int errorPipe[2];
    if (pipe(errorPipe) != 0) {
        ADD_FAILURE() << "pipe failed";
        return session;
    }
    std::string program = programPath("yesno");
    pid_t pid = fork();
    if (pid == 0) {
        close(session.master);
        close(errorPipe[0]);
        login_tty(slave);
        dup2(errorPipe[1], STDERR_FILENO);
        close(errorPipe[1]);
        if (how.standardOutput >= 0) {
            dup2(how.standardOutput, STDOUT_FILENO);
        }
        if (how.ignoredSignal != 0) {
            signal(how.ignoredSignal, SIG_IGN);
        }
        if (how.ownProcessGroup) {
            pid_t job = fork();
            if (job > 0) {
                int status = 0;
                while (waitpid(job, &status, 0) < 0 && errno == EINTR) {
                }
                _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
            }
            setpgid(0, 0);
            signal(SIGTTOU, SIG_IGN);
            tcsetpgrp(STDIN_FILENO, getpgrp());
            signal(SIGTTOU, SIG_DFL);
        }
        if (how.refuseModeRead && !refuseTerminalModeReads()) {
            _exit(126);
        }
        execl(program.c_str(), program.c_str(), "Go", "on", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(slave);
    close(errorPipe[1]);
    session.pid = pid;
    session.errorPipe = errorPipe[0];
    return session;
}

// The state letter of a process in /proc: 'T' while it is stopped.
char processState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::size_t end = text.rfind(')');
    return end != std::string::npos && end + 2 < text.size() ? text[end + 2] : '?';
}

template <typename Condition>
bool eventually(Condition condition, std::chrono::milliseconds timeout = 5s) {
    Clock::time_point deadline = Clock::now() + timeout;
    while (!condition()) {
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// Every signal whose default action ends the program. The signals of a fault are the
// sanitizer's in a build with AddressSanitizer. SIGXFSZ is not among them: a write past
// the file size limit fails as a file error instead.
std::vector<int> endingSignals() {
    std::vector<int> signals = {SIGTERM, SIGHUP,  SIGINT,  SIGQUIT,  SIGXCPU,
                                SIGALRM, SIGUSR1, SIGUSR2, SIGPIPE,  SIGVTALRM,
                                SIGPROF, SIGPOLL, SIGPWR,  SIGRTMIN, SIGRTMAX};
    if (!sanitizerOwnsFaultSignals) {
        signals.insert(signals.end(), {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS});
    }
    return signals;
}

// The signals that make a core dump by default make none here.
void noCoreDumps() {
    rlimit limit{};
    getrlimit(RLIMIT_CORE, &limit);
    limit.rlim_cur = 0;
    setrlimit(RLIMIT_CORE, &limit);
}

// What the terminal shows when a signal ended the program at the question: the question's
// line ended, and nothing after it.
void expectQuestionLineEnded(const PtySession& session, const Lines& lines) {
    EXPECT_EQ(outputLines(session), lines);
    ASSERT_GE(session.output.size(), 2u);
    EXPECT_EQ(session.output.substr(session.output.size() - 2), "\r\n");
}

}  // namespace

TEST(TerminalMode, RawWhileTheKeyIsAwaitedAndAsFoundAfterTheAnswer) {
    ScratchDir scratch;
    PtySession session = startInPty(programPath("yesno"), {"Go", "on"}, scratch.path.string());
    ASSERT_TRUE(waitForOutput(session, question));
    termios waiting = currentMode(session);
    EXPECT_TRUE(rawForKeys(waiting));
    EXPECT_EQ(waiting.c_oflag, session.modeAtStart.c_oflag);
    typeAtTerminal(session, "y");
    EXPECT_EQ(waitForExit(session), 0);
    EXPECT_TRUE(sameMode(currentMode(session), session.modeAtStart));
    close(session.master);
}

TEST(TerminalMode, EndingSignalsEndTheLineLeaveTheModeAsFoundAndEndTheProgramByThemselves) {
    noCoreDumps();
    for (int signalNumber : endingSignals()) {
        SCOPED_TRACE(strsignal(signalNumber));
        ScratchDir scratch;
        PtySession session = startInPty(programPath("yesno"), {"Go", "on"}, scratch.path.string());
        ASSERT_TRUE(waitForOutput(session, question));
        ASSERT_TRUE(rawForKeys(currentMode(session)));
        kill(session.pid, signalNumber);
        EXPECT_EQ(waitForExit(session), 128 + signalNumber);
        EXPECT_TRUE(sameMode(currentMode(session), session.modeAtStart));
        expectQuestionLineEnded(session, {"", question});
        close(session.master);
    }
}

TEST(TerminalMode, SignalIgnoredAtStartStaysIgnored) {
    for (int signalNumber : {SIGHUP, SIGINT, SIGPIPE, SIGUSR1, SIGALRM}) {
        SCOPED_TRACE(strsignal(signalNumber));
        PtySession session = launchYesno({.ignoredSignal = signalNumber});
        ASSERT_TRUE(waitForOutput(session, question));
        kill(session.pid, signalNumber);
        waitForOutput(session, "never shown", 100ms);
        ASSERT_TRUE(stillRunning(session));
        typeAtTerminal(session, "y");
        EXPECT_EQ(waitForExit(session), 0);
        EXPECT_EQ(outputLines(session), (Lines{"", question + " y"}));
        close(session.master);
    }
}

namespace {

// CARDBOOK's questions, each reached by answering the ones before it: the import's, the
// all-players question, and the name question.
struct CardbookQuestion {
    std::vector<std::pair<std::string, std::string>> answersBefore;
    std::string waitingLine;  // the last line shown while the question waits
};

const std::string importQuestion = "Add JOE's round (36+36=72) to stats for Hill Downs (y/n)?";
const std::string allPlayersQuestion = "Include rounds for all players in stats printout (y/n)?";
const std::string nameQuestion = "Name of player to include: ";

const CardbookQuestion cardbookQuestions[] = {
    {{}, importQuestion},
    {{{importQuestion, "n"}}, allPlayersQuestion},
    {{{importQuestion, "n"}, {allPlayersQuestion, "n"}}, nameQuestion},
    {{{importQuestion, "n"}, {allPlayersQuestion, "n"}, {nameQuestion, "JO"}}, nameQuestion + "JO"},
};

}  // namespace

// Ctrl+C and Ctrl+\ end the program by their signal at every question (yesno's, CARDBOOK's
// and tarnwick remove's), with the terminal as it was found and the question's line ended
// for the shell's prompt.
TEST(TerminalMode, CtrlCAndCtrlBackslashAtEveryQuestionRestoreTheTerminalAndEndTheLine) {
    noCoreDumps();
    for (auto [key, signalNumber] : {std::pair{"\x03", SIGINT}, std::pair{"\x1c", SIGQUIT}}) {
        SCOPED_TRACE(strsignal(signalNumber));
        {
            ScratchDir scratch;
            PtySession session =
                startInPty(programPath("yesno"), {"Go", "on"}, scratch.path.string());
            ASSERT_TRUE(waitForOutput(session, question));
            typeAtTerminal(session, key);
            EXPECT_EQ(waitForExit(session), 128 + signalNumber);
            EXPECT_TRUE(sameMode(currentMode(session), session.modeAtStart));
            expectQuestionLineEnded(session, {"", question});
            close(session.master);
        }
        for (const CardbookQuestion& at : cardbookQuestions) {
            SCOPED_TRACE(at.waitingLine);
            ScratchDir scratch;
            writeWholeFile("HILL.H18", Bytes{});
            Bytes records = recordsFileBytes("Hill Downs", standardPars(), {StoredRound{}});
            writeWholeFile("HILL.REC", records);
            writeWholeFile("HILL.RES",
                           resultsFileBytes(ResultsFileContent{.players = {ResultsPlayer{}}}));
            PtySession session =
                startInPty(programPath("CARDBOOK"), {"HILL"}, scratch.path.string());
            for (const auto& [prompt, answer] : at.answersBefore) {
                ASSERT_TRUE(waitForOutput(session, prompt));
                typeAtTerminal(session, answer);
            }
            ASSERT_TRUE(waitForOutput(session, at.waitingLine));
            typeAtTerminal(session, key);
            EXPECT_EQ(waitForExit(session), 128 + signalNumber);
            EXPECT_TRUE(sameMode(currentMode(session), session.modeAtStart));
            Lines lines = outputLines(session);
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.back(), at.waitingLine);
            EXPECT_EQ(session.output.substr(session.output.size() - 2), "\r\n");
            EXPECT_EQ(readWholeFile("HILL.REC"), records);
            close(session.master);
        }
        {
            // tarnwick's question before a remove takes its key as CARDBOOK's do.
            ScratchDir scratch;
            Bytes records = recordsFileBytes("Hill Downs", standardPars(), {StoredRound{}});
            writeWholeFile("HILL.REC", records);
            PtySession session =
                startInPty(programPath("tarnwick"), {"remove", "HILL", "1"}, scratch.path.string());
            const std::string removeQuestion = "Remove 1 round from HILL.REC (y/n)?";
            ASSERT_TRUE(waitForOutput(session, removeQuestion));
            EXPECT_TRUE(rawForKeys(currentMode(session)));
            typeAtTerminal(session, key);
            EXPECT_EQ(waitForExit(session), 128 + signalNumber);
            EXPECT_TRUE(sameMode(currentMode(session), session.modeAtStart));
            expectQuestionLineEnded(session, {removeQuestion});
            EXPECT_EQ(readWholeFile("HILL.REC"), records);
            close(session.master);
        }
    }
}

TEST(TerminalMode, StoppedJobLeavesTheModeAsFoundAndTakesItBackWhenContinued) {
    PtySession session = launchYesno({.ownProcessGroup = true});
    ASSERT_TRUE(waitForOutput(session, question));
    pid_t job = tcgetpgrp(session.master);  // yesno leads the foreground group
    ASSERT_GT(job, 0);
    ASSERT_NE(job, session.pid);

    typeAtTerminal(session, "\x1a");  // Ctrl+Z
    ASSERT_TRUE(eventually([&] { return processState(job) == 'T'; }));
    EXPECT_TRUE(sameMode(currentMode(session), session.modeAtStart));

    kill(job, SIGCONT);
    EXPECT_TRUE(eventually([&] { return rawForKeys(currentMode(session)); }));
    std::string shown = session.output;
    typeAtTerminal(session, "x");  // not echoed: the mode is raw again
    waitForOutput(session, "never shown", 200ms);
    EXPECT_EQ(session.output, shown);
    typeAtTerminal(session, "n");
    EXPECT_EQ(waitForExit(session), 1);
    EXPECT_EQ(outputLines(session), (Lines{"", question + " n"}));
    EXPECT_TRUE(sameMode(currentMode(session), session.modeAtStart));
    close(session.master);
}

// A shell puts its own mode back whenever a job stops, also after a SIGSTOP that the
// program never sees; the program takes its mode again when it is continued.
TEST(TerminalMode, ContinuedAfterTheShellTookTheTerminalTakesItsModeAgain) {
    ScratchDir scratch;
    PtySession session = startInPty(programPath("yesno"), {"Go", "on"}, scratch.path.string());
    ASSERT_TRUE(waitForOutput(session, question));
    kill(session.pid, SIGSTOP);
    ASSERT_TRUE(eventually([&] { return processState(session.pid) == 'T'; }));
    tcsetattr(session.master, TCSANOW, &session.modeAtStart);
    kill(session.pid, SIGCONT);
    EXPECT_TRUE(eventually([&] { return rawForKeys(currentMode(session)); }));
    typeAtTerminal(session, "y");
    EXPECT_EQ(waitForExit(session), 0);
    EXPECT_EQ(outputLines(session), (Lines{"", question + " y"}));
    close(session.master);
}

// A program started in its own session, as from a terminal emulator's first shell, is in
// an orphaned group: a stop signal does nothing there, and the program must not be left
// without its raw mode.
TEST(TerminalMode, IgnoredStopLeavesTheQuestionWorking) {
    ScratchDir scratch;
    PtySession session = startInPty(programPath("yesno"), {"Go", "on"}, scratch.path.string());
    ASSERT_TRUE(waitForOutput(session, question));
    kill(session.pid, SIGTSTP);
    std::this_thread::sleep_for(200ms);
    ASSERT_TRUE(stillRunning(session));
    EXPECT_TRUE(rawForKeys(currentMode(session)));
    typeAtTerminal(session, "x");
    waitForOutput(session, "never shown", 200ms);
    typeAtTerminal(session, "y");
    EXPECT_EQ(waitForExit(session), 0);
    EXPECT_EQ(outputLines(session), (Lines{"", question + " y"}));
    EXPECT_TRUE(sameMode(currentMode(session), session.modeAtStart));
    close(session.master);
}

TEST(TerminalOutput, QuestionGoesToTheTerminalAndNothingToStandardOutput) {
    int outputPipe[2];
    ASSERT_EQ(pipe(outputPipe), 0);
    PtySession session = launchYesno({.standardOutput = outputPipe[1]});
    close(outputPipe[1]);
    ASSERT_TRUE(waitForOutput(session, question));
    typeAtTerminal(session, "y");
    EXPECT_EQ(waitForExit(session), 0);
    EXPECT_EQ(outputLines(session), (Lines{"", question + " y"}));
    EXPECT_EQ(readToTheEnd(outputPipe[0]), "");
    close(session.master);
}

TEST(NoTerminal, OneLineOnStandardErrorAndTheErrorNumberAsExitCode) {
    int errorPipe[2];
    int outputPipe[2];
    ASSERT_EQ(pipe(errorPipe), 0);
    ASSERT_EQ(pipe(outputPipe), 0);
    std::string program = programPath("yesno");
    pid_t pid = fork();
    if (pid == 0) {
        setsid();  // a new session has no controlling terminal
        int nothing = open("/dev/null", O_RDONLY);
        dup2(nothing, STDIN_FILENO);
        dup2(outputPipe[1], STDOUT_FILENO);
        dup2(errorPipe[1], STDERR_FILENO);
        execl(program.c_str(), program.c_str(), "Go", "on", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(errorPipe[1]);
    close(outputPipe[1]);
    int status = 0;
    bool ended = eventually([&] { return waitpid(pid, &status, WNOHANG) == pid; });
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(ended) << "yesno waited without a terminal";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), ENXIO);
    std::string error = readToTheEnd(errorPipe[0]);
    EXPECT_EQ(error.rfind("yesno: error 6 opening the terminal /dev/tty: ", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), error.size() - 1) << error;
    EXPECT_EQ(readToTheEnd(outputPipe[0]), "");
}

// Under nohup the hang-up signal does not end the program; the wait for a key must.
TEST(TerminalGone, HangUpWhileAKeyIsAwaitedEndsTheProgramWithTerminalClosed) {
    PtySession session = launchYesno({.ignoredSignal = SIGHUP});
    ASSERT_TRUE(waitForOutput(session, question));
    close(session.master);
    session.master = -1;
    EXPECT_EQ(waitForExit(session, 5s), 203);
    EXPECT_EQ(session.standardError.rfind("yesno: error 203 reading the terminal /dev/tty: ", 0),
              0u)
        << session.standardError;
    EXPECT_EQ(session.standardError.find('\n'), session.standardError.size() - 1);
}

// A terminal whose input has ended (reads return nothing) ends the program at once, and
// the question's line is ended so that the stop's line stands on its own.
TEST(TerminalGone, EndOfInputEndsTheQuestionLineAndStopsWithoutSpinning) {
    PtySession session = launchYesno({});
    ASSERT_TRUE(waitForOutput(session, question));
    termios noMoreInput = currentMode(session);
    noMoreInput.c_cc[VMIN] = 0;
    noMoreInput.c_cc[VTIME] = 0;
    tcsetattr(session.master, TCSANOW, &noMoreInput);
    typeAtTerminal(session, "x");  // the waiting read returns; the next one finds nothing
    EXPECT_EQ(waitForExit(session, 5s), 203);
    EXPECT_EQ(outputLines(session), (Lines{"", question}));
    EXPECT_EQ(session.output.substr(session.output.size() - 2), "\r\n");
    EXPECT_EQ(session.standardError.rfind("yesno: error 203 reading the terminal /dev/tty: ", 0),
              0u)
        << session.standardError;
    close(session.master);
}

// The error number 1 (EPERM) would read as a failed start-up check: it is reported as 13.
TEST(NoTerminal, RefusedModeReadStopsWithCode13AndNotOne) {
    PtySession session = launchYesno({.refuseModeRead = true});
    int exitCode = waitForExit(session, 5s);
    if (exitCode == 126) {
        GTEST_SKIP() << "the mode read cannot be refused on this machine";
    }
    EXPECT_EQ(exitCode, 13);
    EXPECT_EQ(session.standardError, "yesno: error 13 reading the mode of the terminal /dev/tty: " +
                                         std::string(std::strerror(EPERM)) + "\n");
    EXPECT_TRUE(sameMode(currentMode(session), session.modeAtStart));
    close(session.master);
}

// The console on a POSIX terminal: output written to /dev/tty, key presses read raw from
// it and decoded into the PC key model, and the terminal's mode put back on every way out
// of the program, signals included.
#include "platform/console.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <span>

#include "platform/key_decoder.h"
#include "platform/posix/console_stop.h"
#include "platform/posix/ending_signals.h"
#include "platform/posix/sanitizer_build.h"
#include "platform/program_stop.h"
#include "platform/replacement_file.h"

namespace {

constexpr const char* terminalPath = "/dev/tty";
constexpr const char* terminalName = "the terminal /dev/tty";

// How long the rest of an escape sequence may take to arrive; a terminal sends the bytes
// of one key press together, a person does not press Escape and [ that fast.
constexpr int escapeSequenceWaitMilliseconds = 50;

struct Console {
    int descriptor = -1;
    termios foundMode{};  // as the program found it; put back on every way out
    termios rawMode{};    // single key presses, no echo
    volatile sig_atomic_t started = 0;
    // Whether the raw mode is in use; the signal handlers read it to know what to put
    // back after a stop.
    volatile sig_atomic_t rawInUse = 0;
    // Text was written since the last line end: a question awaits its answer.
    volatile sig_atomic_t linePending = 0;

    // Bytes of a key press read but not yet handed out.
    std::uint8_t keyBytes[maxKeySequenceLength] = {};
    std::size_t keyByteCount = 0;
    bool scanCodeDue = false;  // the 0 of an extended key went out; its scan code is next
    std::uint8_t dueScanCode = 0;
};

Console console;

// Async-signal-safe. Only the foreground may change the terminal's mode; a background
// program waits for the foreground (the terminal stops it) when it takes a mode.
void applyMode(const termios& mode) {
    while (tcsetattr(console.descriptor, TCSANOW, &mode) != 0 && errno == EINTR) {
    }
}

bool inForeground() {
    return tcgetpgrp(console.descriptor) == getpgrp();
}

// Async-signal-safe. Putting the found mode back must work from the background too (a
// program ended by SIGTERM while stopped in the background), so SIGTTOU is held off.
void applyFoundMode() {
    sigset_t ttou;
    sigset_t previous;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &previous);
    applyMode(console.foundMode);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
}

// The mode the program uses now: raw once started, as found after the end.
const termios& modeInUse() {
    return console.rawInUse != 0 ? console.rawMode : console.foundMode;
}

// Async-signal-safe. A program ended in the foreground at a question leaves the cursor on
// a line of its own, so that the shell's prompt does not follow the question.
void endPendingLineInForeground() {
    if (console.linePending != 0 && inForeground()) {
        console.linePending = 0;
        ssize_t ignored = write(console.descriptor, "\n", 1);
        static_cast<void>(ignored);
    }
}

// Every signal whose default action ends the program: the handler was installed with
// SA_RESETHAND and SA_NODEFER, so raising the signal again ends the program with its
// default action (and its core dump, for those that make one).
void onEndingSignal(int signalNumber) {
    endPendingLineInForeground();
    applyFoundMode();
    removeStandInsAtSignal();
    raise(signalNumber);
}

void installStopHandler();

// SIGTSTP: the terminal goes back to the found mode while the program is stopped.
void onStopSignal(int) {
    int savedErrno = errno;
    applyFoundMode();
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigaction(SIGTSTP, &defaultAction, nullptr);
    raise(SIGTSTP);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, nullptr);  // the program stops here
    // Continued, or never stopped: an orphaned process group ignores the stop.
    installStopHandler();
    if (inForeground()) {
        applyMode(modeInUse());
    }
    errno = savedErrno;
}

// SIGCONT: continued in the foreground, the program takes its mode again; continued in
// the background, it waits for the SIGCONT that comes with the move to the foreground.
void onContinueSignal(int) {
    int savedErrno = errno;
    if (console.rawInUse != 0 && inForeground()) {
        applyMode(modeInUse());
    }
    errno = savedErrno;
}

void installHandler(int signalNumber, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
}

void installStopHandler() {
    installHandler(SIGTSTP, onStopSignal, SA_RESTART);
}

// A signal the program was started with ignored (nohup, a background job of a script)
// stays ignored.
bool ignoredAtStart(int signalNumber) {
    struct sigaction current {};
    sigaction(signalNumber, nullptr, &current);
    return current.sa_handler == SIG_IGN;
}

// The signals of a fault in the program itself, which end it by default too. A build with
// AddressSanitizer leaves them to the sanitizer, which reports the fault.
constexpr int faultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

// A fault handler runs on a stack of its own, so that a stack overflow is handled too.
alignas(16) char faultHandlerStack[64 * 1024];

void installEndingHandler(int signalNumber) {
    if (!ignoredAtStart(signalNumber)) {
        installHandler(signalNumber, onEndingSignal, SA_RESETHAND | SA_NODEFER | SA_ONSTACK);
    }
}

void installSignalHandlers() {
    for (int signalNumber : endingSignals) {
        installEndingHandler(signalNumber);
    }
    for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) {
        installEndingHandler(signalNumber);
    }
    if (!sanitizerOwnsFaultSignals) {
        stack_t handlerStack{};
        handlerStack.ss_sp = faultHandlerStack;
        handlerStack.ss_size = sizeof faultHandlerStack;
        sigaltstack(&handlerStack, nullptr);
        for (int signalNumber : faultSignals) {
            installEndingHandler(signalNumber);
        }
    }
    if (!ignoredAtStart(SIGTSTP)) {
        installStopHandler();
    }
    installHandler(SIGCONT, onContinueSignal, SA_RESTART);
}

void writeToTerminal(std::string_view text) {
    while (!text.empty()) {
        ssize_t written = write(console.descriptor, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            stopOnSystemError(errno, "writing", terminalName);
        }
        if (written == 0) {
            stopOnSystemError(EIO, "writing", terminalName);
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

// One byte from the terminal, waiting for it. A terminal that has gone away (end of
// input, or an error such as EIO after a hang-up) ends the program.
std::uint8_t readTerminalByte() {
    for (;;) {
        std::uint8_t byte = 0;
        ssize_t count = read(console.descriptor, &byte, 1);
        if (count == 1) {
            return byte;
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count == 0) {
            stopAtEndOfInput();
        }
        stopProgram(terminalClosed, "reading", terminalName, std::strerror(errno));
    }
}

bool byteArrivesSoon() {
    pollfd request{console.descriptor, POLLIN, 0};
    for (;;) {
        int ready = poll(&request, 1, escapeSequenceWaitMilliseconds);
        if (ready >= 0) {
            return ready > 0;  // a hang-up counts as ready; the read then reports it
        }
        if (errno != EINTR) {
            stopOnSystemError(errno, "reading", terminalName);
        }
    }
}

// The next key press, read byte by byte so that what is typed after the program's last
// question stays with the terminal, for the shell.
DecodedKey nextKeyPress() {
    if (console.keyByteCount == 0) {
        console.keyBytes[console.keyByteCount++] = readTerminalByte();
    }
    for (;;) {
        std::span<const std::uint8_t> bytes(console.keyBytes, console.keyByteCount);
        DecodedKey key = decodeKey(bytes);
        if (key.complete) {
            return key;
        }
        if (console.keyByteCount == maxKeySequenceLength || !byteArrivesSoon()) {
            return decodeKeyAtTimeout(bytes);
        }
        console.keyBytes[console.keyByteCount++] = readTerminalByte();
    }
}

void dropKeyBytes(std::size_t count) {
    if (count > console.keyByteCount) {
        count = console.keyByteCount;
    }
    std::memmove(console.keyBytes, console.keyBytes + count, console.keyByteCount - count);
    console.keyByteCount -= count;
}

}  // namespace

void startConsole() {
    if (console.started) {
        return;
    }
    int descriptor = open(terminalPath, O_RDWR | O_CLOEXEC);
    if (descriptor < 0) {
        stopOnSystemError(errno, "opening", terminalName);
    }
    if (tcgetattr(descriptor, &console.foundMode) != 0) {
        stopOnSystemError(errno, "reading the mode of", terminalName);
    }
    console.descriptor = descriptor;

    // Enter arrives as 13 and Ctrl+C still interrupts; output processing stays as found,
    // so a line end is written as the terminal's own.
    console.rawMode = console.foundMode;
    console.rawMode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    console.rawMode.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR);
    console.rawMode.c_cc[VMIN] = 1;
    console.rawMode.c_cc[VTIME] = 0;

    console.started = 1;
    std::atexit(restoreConsole);
    installSignalHandlers();
    console.rawInUse = 1;
    applyMode(console.rawMode);
}

void consoleWrite(std::string_view text) {
    if (text.empty()) {
        return;
    }
    // Noted before the write: a signal that ends the program as soon as a question has
    // gone out ends its line.
    bool leavesLineOpen = text.back() != '\n';
    if (leavesLineOpen) {
        console.linePending = 1;
    }
    writeToTerminal(text);
    if (!leavesLineOpen) {
        console.linePending = 0;
    }
}

void consoleEndLine() {
    writeToTerminal("\n");
    console.linePending = 0;
}

void consoleWriteLine(std::string_view text) {
    std::string line(text);
    line += '\n';
    writeToTerminal(line);
    console.linePending = 0;
}

std::uint8_t readKeyCode() {
    if (console.scanCodeDue) {
        console.scanCodeDue = false;
        return console.dueScanCode;
    }
    DecodedKey key = nextKeyPress();
    dropKeyBytes(key.length);
    if (key.extended) {
        console.scanCodeDue = true;
        console.dueScanCode = key.code;
        return 0;
    }
    return key.code;
}

void stopAtEndOfInput() {
    stopProgram(terminalClosed, "reading", terminalName, "end of input");
}

void restoreConsole() {
    if (!console.started) {
        return;
    }
    console.rawInUse = 0;
    applyFoundMode();
}

void endPendingConsoleLine() {
    if (!console.started || console.linePending == 0) {
        return;
    }
    console.linePending = 0;
    ssize_t ignored = write(console.descriptor, "\n", 1);
    static_cast<void>(ignored);
}

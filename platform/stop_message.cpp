// The parts of the program stop that its POSIX and test implementations share.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "platform/console.h"
#include "platform/program_stop.h"
#include "platform/replacement_file.h"

namespace {
std::string programName;
// The same name in fixed memory, for the stop that finds no memory at all.
char programNameText[32] = {};

constexpr std::size_t heapReserveSize = 256 * 1024;
char* heapReserve = nullptr;

// The last way out when the heap is exhausted and the stop itself can allocate nothing
// (no reserve could be set aside, or the reserve did not suffice): its one line is put
// together in fixed memory, the terminal restored and no name of ours left behind.
[[noreturn]] void stopWithoutHeap() {
    restoreConsole();
    removeUnfinishedReplacements();
    char line[96];
    int length = std::snprintf(line, sizeof line, "%s%serror %d allocating: out of memory\n",
                               programNameText, programNameText[0] != '\0' ? ": " : "",
                               static_cast<int>(outOfMemory));
    if (length > 0) {
        ssize_t ignored = write(STDERR_FILENO, line, static_cast<std::size_t>(length));
        static_cast<void>(ignored);
    }
    std::_Exit(outOfMemory);
}

void keepNameInFixedMemory(std::string_view name) {
    const std::size_t length = std::min(name.size(), sizeof programNameText - 1);
    name.copy(programNameText, length);
    programNameText[length] = '\0';
}

void stopOnExhaustedHeap() {
    if (heapReserve == nullptr) {
        stopWithoutHeap();
    }
    delete[] heapReserve;
    heapReserve = nullptr;
    // A failure while the stop makes its message takes the last way out, never an
    // exception that nothing catches.
    std::set_new_handler(stopWithoutHeap);
    stopProgram(outOfMemory, "allocating", "", "out of memory");
}

// Made before every other static object of the program (the highest priority there is),
// so that an allocation that fails even before main, in a static object's constructor,
// stops the program as an exhausted memory rather than throwing what nothing catches.
struct HeapStopBeforeMain {
    HeapStopBeforeMain() { std::set_new_handler(stopOnExhaustedHeap); }
};
__attribute__((init_priority(101))) const HeapStopBeforeMain heapStopBeforeMain;

}  // namespace

void setProgramName(std::string_view name) {
    keepNameInFixedMemory(name);
    programName = name;
}

std::string stopMessage(int code, std::string_view operation, std::string_view file,
                        std::string_view detail) {
    std::string message = programName.empty() ? std::string() : programName + ": ";
    message += "error " + std::to_string(code) + " ";
    message += operation;
    if (!file.empty()) {
        message += " ";
        message += file;
    }
    message += ": ";
    message += detail;
    return message;
}

void stopOnSystemError(int errnoValue, std::string_view operation, std::string_view file,
                       std::string_view afterwards) {
    // EPERM would read as a refusal (1); ENOMEM is the exhausted memory of every program.
    int code = errnoValue == EPERM    ? permissionRefusedCode
               : errnoValue == ENOMEM ? static_cast<int>(outOfMemory)
                                      : errnoValue;
    std::string detail = std::strerror(errnoValue);
    detail += afterwards;
    stopProgram(code, operation, file, detail);
}

// Returns for any other errno, so the caller still has to report that failure itself.
void endWhenTheReaderClosed(int errnoValue) {
    if (errnoValue == EPIPE || errnoValue == ECONNRESET) {
        endProgram(outputClosed);
    }
}

void stopOnRefusedDateSet(int errnoValue, std::string_view afterwards) {
    std::string reason = std::strerror(errnoValue);
    if (errnoValue == EPERM) {
        reason += "; setting the clock needs root or CAP_SYS_TIME";
    }
    reason += afterwards;
    stopProgram(dateNotSet, "setting the date", "", reason);
}

void stopWhenHeapIsExhausted() {
    // The handler first: the reserve's own allocation may be the one that fails.
    std::set_new_handler(stopOnExhaustedHeap);
    heapReserve = new (std::nothrow) char[heapReserveSize];
    if (heapReserve == nullptr) {
        stopWithoutHeap();
    }
}

void startProgram(std::string_view name) {
    // The name in fixed memory before anything is allocated, for a stop at the first.
    keepNameInFixedMemory(name);
    stopWhenHeapIsExhausted();
    setProgramName(name);
    std::signal(SIGXFSZ, SIG_IGN);
}

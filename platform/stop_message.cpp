// The parts of the program stop that its POSIX and test implementations share.
#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>
#include <string>

#include "platform/program_stop.h"

namespace {
// Builds the message and code of a program stop for several kinds of failure and passes them to
// stopProgram or endProgram. startProgram must run first: it stores the name that opens each
// message, sets a heap reserve aside and installs the handler for a failed allocation.
std::string programName;

constexpr std::size_t heapReserveSize = 256 * 1024;
char* heapReserve = nullptr;

// Frees the reserve first, so that the strings of the stop message can be allocated. With the
// handler cleared, a further failed allocation throws bad_alloc instead of entering here again.
void stopOnExhaustedHeap() {
    delete[] heapReserve;
    heapReserve = nullptr;
    std::set_new_handler(nullptr);
    stopProgram(outOfMemory, "allocating", "", "out of memory");
}

}  // namespace

void setProgramName(std::string_view name) {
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
    int code = errnoValue == EPERM ? permissionRefusedCode : errnoValue;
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
    heapReserve = new char[heapReserveSize];
    std::set_new_handler(stopOnExhaustedHeap);
}

void startProgram(std::string_view name) {
    setProgramName(name);
    stopWhenHeapIsExhausted();
    // With the signal ignored, a write past the file size limit fails with EFBIG instead of
    // killing the process.
    std::signal(SIGXFSZ, SIG_IGN);
}

// The parts of the program stop that its POSIX and test implementations share.
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/program_stop.h"

namespace {
std::string programName = "tarnwick";
}

void setProgramName(std::string_view name) {
    programName = name;
}

std::string stopMessage(int code, std::string_view operation, std::string_view file,
                        std::string_view detail) {
    std::string message = programName + ": error " + std::to_string(code) + " ";
    message += operation;
    if (!file.empty()) {
        message += " ";
        message += file;
    }
    message += ": ";
    message += detail;
    return message;
}

void stopOnSystemError(int errnoValue, std::string_view operation, std::string_view file) {
    int code = errnoValue == EPERM ? permissionRefusedCode : errnoValue;
    stopProgram(code, operation, file, std::strerror(errnoValue));
}

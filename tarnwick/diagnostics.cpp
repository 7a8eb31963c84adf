// Messages on standard error.
#include "tarnwick/diagnostics.h"

#include <cstdio>
#include <string>

#include "platform/standard_output.h"

void sayOnStandardError(std::string_view message) {
    // What the command wrote as data comes first, as it happened.
    flushStandardOutput();
    std::string line = "tarnwick: ";
    line += message;
    line += '\n';
    std::fputs(line.c_str(), stderr);
}

int refuseCommand(std::string_view message) {
    sayOnStandardError(message);
    return commandRefused;
}

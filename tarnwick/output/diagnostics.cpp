// Messages on standard error.
#include "tarnwick/output/diagnostics.h"

#include <cstdio>
#include <string>

#include "platform/program_stop.h"
#include "platform/standard_output.h"

namespace {

bool quietMessages = false;
std::string subcommandName;

void writeStandardError(std::string_view text) {
    // What the command wrote as data comes first, as it happened. A message that cannot
    // be written (a closed pipe) is dropped: it changes nothing the command does.
    flushStandardOutput();
    std::fwrite(text.data(), 1, text.size(), stderr);
}

std::string noteLine(std::string_view message) {
    std::string line = "tarnwick: ";
    line += message;
    line += '\n';
    return line;
}

}  // namespace

void writeLines(LinesTo to, std::string_view text) {
    if (to == LinesTo::data) {
        standardOutputWrite(text);
    } else {
        sayMessage(text);
    }
}

void setQuietMessages(bool quiet) {
    quietMessages = quiet;
}

void setSubcommandName(std::string_view name) {
    subcommandName = name;
}

void sayMessage(std::string_view text) {
    if (!quietMessages) {
        writeStandardError(text);
    }
}

void sayNote(std::string_view note) {
    sayMessage(noteLine(note));
}

void sayOnStandardError(std::string_view message) {
    writeStandardError(noteLine(message));
}

int refuseCommand(std::string_view message) {
    sayOnStandardError(message);
    return commandRefused;
}

void stopRefusingCommand(std::string_view sentence) {
    std::string message = subcommandName.empty() ? std::string() : subcommandName + ": ";
    message += sentence;
    sayOnStandardError(message);
    endProgram(commandRefused);
}

// A file that an output is written into rather than replaced: a character device
// (/dev/null, a terminal), a FIFO, a socket, or a descriptor that the program has open, as
// tarnwick writes into such a file when the user names it. A failed open or write stops
// the program, naming the file; a reader that closed the FIFO or socket early ends it
// silently with outputClosed, as a closed standard output does.
#pragma once

#include <string>
#include <string_view>

#include "platform/path_target.h"

struct SpecialOutput {
    int descriptor = -1;
    std::string name;  // as the user named it, for messages
};

// Opens the file at path, of the kind given (characterDevice, fifo or socket), for
// writing; a socket is connected to. A FIFO that has no reader yet: with wait false,
// returns false at once, opening nothing; with wait true, waits for one.
bool openSpecialOutput(SpecialOutput& output, const std::string& name, const std::string& path,
                       EntryKind kind, bool wait);
// Writes into a copy of a descriptor that the program has open.
void openDescriptorOutput(SpecialOutput& output, const std::string& name, int descriptor);

void writeSpecialOutput(SpecialOutput& output, std::string_view text);
void closeSpecialOutput(SpecialOutput& output);

// A question asked on the terminal device and the line typed in answer, for tarnwick's
// confirmation of a remove: its data go to standard output, which may be a pipe, so the
// question goes to the terminal itself. The terminal stays in its own mode: the user edits
// the line as usual and ends it with Enter, and nothing is left to restore.
#pragma once

#include <string>
#include <string_view>

// Whether the program has a terminal to ask on.
bool terminalAvailable();

// Writes the question on the terminal and returns the line typed, without its end; an
// empty line at the end of input. A failure of the terminal stops the program.
std::string askOnTerminal(std::string_view question);

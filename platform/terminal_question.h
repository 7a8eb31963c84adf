// Whether the program has a terminal to ask on, for tarnwick's question before a remove:
// its data go to standard output, which may be a pipe, so the question goes to the
// terminal itself, asked and answered through the console (console.h).
#pragma once

// Whether the program has a terminal to ask on.
bool terminalAvailable();

// What the program stop needs of the POSIX console beyond console.h: a question written
// without a line end is ended first, so that the stop's line on stderr stands on its own.
#pragma once

// Ends the console line if text was written to it without a line end. Best effort: a
// terminal that cannot be written to is left as it is.
void endPendingConsoleLine();

// The console: text written to the terminal device line by line, single key presses
// read raw from it, and one echoed line read with the terminal's own line editing.
// Used by CARDBOOK and yesno; datemark writes only through the program stop.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Opens the terminal device and remembers its mode so that every way out of the program
// (normal end, program stop, SIGINT, SIGTERM, SIGHUP, SIGTSTP) leaves it as it was found.
// Without a terminal the program stops with a one-line error.
void startConsole();

// Writes text at the cursor; consoleEndLine ends the line.
void consoleWrite(std::string_view text);
void consoleEndLine();
void consoleWriteLine(std::string_view text);

// One code of a key press, waiting for it without echo. A key with a character code
// arrives as that code; a cursor or function key arrives as 0 and then, at the next
// call, the PC keyboard's scan code (F1 59 ... F10 68, F11 133, F12 134, Up 72, Down 80,
// Left 75, Right 77, Home 71, End 79, PgUp 73, PgDn 81, Ins 82, Del 83).
std::uint8_t readKeyCode();

// One line typed with echo and line editing, ended with Enter; the line end is not part
// of the result.
std::string readConsoleLine();

// Puts the terminal back into the mode it was found in; safe to call more than once.
void restoreConsole();

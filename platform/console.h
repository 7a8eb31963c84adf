// The console: text written to the terminal device line by line, and single key presses
// read raw from it. Used by CARDBOOK and yesno; datemark writes only through the program
// stop.
#pragma once

#include <cstdint>
#include <string_view>

// Opens the terminal device and remembers its mode so that every way out of the program
// leaves it as it was found: the normal end, the program stop, Ctrl+Z (SIGTSTP), and every
// signal that ends the program (Ctrl+C, Ctrl+\, SIGTERM, SIGHUP and the rest). A signal
// that ends the program at a question ends the question's line first. Without a terminal
// the program stops with a one-line error.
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

// The program stop for a terminal whose input has ended (Ctrl+D on an empty line), the
// same as when the terminal goes away while a key is awaited.
[[noreturn]] void stopAtEndOfInput();

// Puts the terminal back into the mode it was found in; safe to call more than once.
void restoreConsole();

// One line typed at the keyboard, read key by key with the key reader of key_input.h and
// echoed as it is taken, typed-ahead keys included: CARDBOOK's player names.
#pragma once

#include <cstddef>
#include <string>

#include "common/key_input.h"

// The longest line kept, as long as a text may be; further characters are ignored.
inline constexpr std::size_t maxLineLength = 255;

// Reads one line, ended with Enter, and ends the console line. Printable characters are
// echoed and taken. Backspace (DEL or Ctrl+H) erases the last character and Ctrl+U the
// whole line, on the screen and in the line. Every extended key (cursor and function keys,
// escape sequences) and every other control key is ignored. Ctrl+D on an empty line ends
// the input: the program stops as when the terminal closes.
std::string readLine(KeyState& keys);

// The game's single-byte text (player names, course titles) as UTF-8, read as code page
// 437, the DOS default. Every byte becomes the character DOS shows for it: 1 to 31 and 127
// are the glyphs of the DOS screen (a smiling face, card suits, arrows, a house), never
// control characters, so that no name can move the cursor or change the terminal; 0,
// which ends a text field and so never stands in a decoded text, is shown as a blank.
// Used by every subcommand that prints a name or a title; the way back, from UTF-8, by those
// that store a name or a title (rename, restore).
#pragma once

#include <string>
#include <string_view>

void appendCp437AsUtf8(std::string& out, std::string_view text);
std::string cp437AsUtf8(std::string_view text);

// One character (a code point up to U+10FFFF) as UTF-8.
void appendUtf8(std::string& out, char32_t character);

// The bytes of code page 437 whose characters the UTF-8 text holds, the way back of
// appendCp437AsUtf8 for every byte but 0; false when the text is not UTF-8 or holds a
// character that the code page lacks.
bool utf8AsCp437(std::string_view utf8, std::string& out);

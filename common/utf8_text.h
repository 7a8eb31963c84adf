// Reading UTF-8, the text of the command line and of the file system's names: one
// character after the other, and whether a text is UTF-8 at all.
#pragma once

#include <cstddef>
#include <string_view>

// What nextCharacter gives for bytes that are not UTF-8.
inline constexpr char32_t notUtf8 = 0xFFFFFFFF;

// The character that starts at text[at], and at moved past it; notUtf8 (and at moved by
// one byte) for a stray or cut sequence, an overlong form, a surrogate, or a value beyond
// U+10FFFF.
char32_t nextCharacter(std::string_view text, std::size_t& at);

// Whether every byte of the text belongs to a character of UTF-8.
bool isUtf8(std::string_view text);

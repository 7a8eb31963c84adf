// Turns the bytes a terminal sends for one key press into the PC key model: a character
// code, or an extended key (0 followed by a scan code). Pure: the console feeds it bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr std::uint8_t escapeKey = 27;
inline constexpr std::uint8_t unknownScanCode = 0;  // an escape sequence we do not know

struct DecodedKey {
    bool complete = false;   // false: more bytes are needed to decide
    std::size_t length = 0;  // bytes of the input that make up this key press
    bool extended = false;   // an extended key: the console delivers 0, then scanCode
    std::uint8_t code = 0;   // the character code, or the scan code of an extended key
};

// Decodes the key press at the start of bytes (at least one byte). When more bytes might
// follow (an escape sequence in progress) the result is incomplete; the caller then waits
// briefly for more, and calls decodeKeyAtTimeout if none comes.
DecodedKey decodeKey(std::span<const std::uint8_t> bytes);

// The key press that the bytes so far make when no further byte arrives in time: a lone
// Escape is key 27, a cut-off sequence an unknown extended key.
DecodedKey decodeKeyAtTimeout(std::span<const std::uint8_t> bytes);

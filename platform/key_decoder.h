// Turns the bytes a terminal sends for one key press into the PC key model: a character
// code, or an extended key (0 followed by a scan code). Pure: the console feeds it bytes.
//
// The sequences known, as xterm-style terminals and the Linux console send them (CSI is
// ESC [, SS3 is ESC O; a sequence may carry parameters such as the modifier in ESC [ 1;5A,
// which are ignored, so Ctrl+Up is Up):
//
// | Key   | Scan code | Sequences                         |
// |-------|-----------|-----------------------------------|
// | Up    | 72        | CSI A, SS3 A                      |
// | Down  | 80        | CSI B, SS3 B                      |
// | Right | 77        | CSI C, SS3 C                      |
// | Left  | 75        | CSI D, SS3 D                      |
// | Home  | 71        | CSI H, SS3 H, CSI 1 ~             |
// | End   | 79        | CSI F, SS3 F, CSI 4 ~             |
// | Ins   | 82        | CSI 2 ~                           |
// | Del   | 83        | CSI 3 ~                           |
// | PgUp  | 73        | CSI 5 ~                           |
// | PgDn  | 81        | CSI 6 ~                           |
// | F1-F4 | 59-62     | SS3 P..S, CSI P..S, CSI 11..14 ~  |
// | F5    | 63        | CSI 15 ~                          |
// | F6-F10| 64-68     | CSI 17..21 ~                      |
// | F11   | 133       | CSI 23 ~                          |
// | F12   | 134       | CSI 24 ~                          |
// | F1-F5 | 59-63     | ESC [ [ A..E (Linux console)      |
//
// Any other sequence (a control sequence we do not know, Alt with a key as ESC and that
// key) is consumed whole and becomes one extended key with unknownScanCode, so that none
// of its bytes arrives as a character. A sequence is at most maxKeySequenceLength bytes
// long; what a longer run of garbage holds beyond that starts a new key press.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr std::uint8_t escapeKey = 27;
inline constexpr std::uint8_t unknownScanCode = 0;  // an escape sequence we do not know

// The keyboard sends Ctrl+@ (byte 0) as an extended key, so that a zero code always means
// that a scan code follows.
inline constexpr std::uint8_t nulScanCode = 3;

inline constexpr std::size_t maxKeySequenceLength = 32;

struct DecodedKey {
    bool complete = false;   // false: more bytes are needed to decide
    std::size_t length = 0;  // bytes of the input that make up this key press
    bool extended = false;   // an extended key: the console delivers 0, then scanCode
    std::uint8_t code = 0;   // the character code, or the scan code of an extended key
};

// Decodes the key press at the start of bytes (at least one byte). When more bytes might
// follow (an escape sequence in progress) the result is incomplete; the caller then waits
// briefly for more, and calls decodeKeyAtTimeout if none comes. A complete result has a
// length of 1 to maxKeySequenceLength, and bytes of maxKeySequenceLength or more always
// give a complete result.
DecodedKey decodeKey(std::span<const std::uint8_t> bytes);

// The key press that the bytes so far make when no further byte arrives in time: a lone
// Escape is key 27, a cut-off sequence an unknown extended key.
DecodedKey decodeKeyAtTimeout(std::span<const std::uint8_t> bytes);

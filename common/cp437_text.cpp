// The code page 437 table and its UTF-8 encoding.
#include "common/cp437_text.h"

#include "common/utf8_text.h"

namespace {

// The characters of bytes 0 to 31 on the DOS screen (0 shown as a blank).
constexpr char16_t screenGlyphs[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
};

// The characters of bytes 128 to 255.
constexpr char16_t upperHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

constexpr char16_t house = 0x2302;  // byte 127

// Defined for every byte: the two tables cover both ends, and bytes 32 to 126 are their own ASCII
// code. Byte 130 takes entry 2 of upperHalf, U+00E9.
char16_t characterOf(unsigned char byte) {
    if (byte < 32) {
        return screenGlyphs[byte];
    }
    if (byte >= 128) {
        return upperHalf[byte - 128];
    }
    return byte == 127 ? house : byte;
}

// The byte of a character of code page 437, or -1 when the code page has none for it.
int byteOf(char32_t character) {
    // ASCII answers itself without a search. The blank has to be settled here, since byte 0 is
    // shown as a blank too and must not be the answer.
    if (character >= ' ' && character < 127) {
        return static_cast<int>(character);
    }
    // A linear search through characterOf keeps one set of tables for both directions. U+2302 is
    // found at byte 127.
    for (int byte = 1; byte < 256; ++byte) {
        if (byte >= ' ' && byte < 127) {
            continue;
        }
        if (characterOf(static_cast<unsigned char>(byte)) == character) {
            return byte;
        }
    }
    // Real control characters end here as well: U+000A has no byte, because byte 10 stands for the
    // glyph U+25D9.
    return -1;
}

}  // namespace

// The range decides the number of bytes: the lead byte carries the length mark and the top bits,
// each further byte six bits under the mark 0x80. U+2302 becomes E2 8C 82.
void appendUtf8(std::string& out, char32_t character) {
    if (character < 0x80) {
        out += static_cast<char>(character);
    } else if (character < 0x800) {
        // The shift binds tighter than the |, so the top bits are moved down before the mark is
        // set: U+00E9 gives C3, then A9.
        out += static_cast<char>(0xC0 | character >> 6);
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        out += static_cast<char>(0xE0 | character >> 12);
        out += static_cast<char>(0x80 | (character >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        // The code page tables hold 16-bit values, so text from them never needs four bytes; only
        // a direct caller can reach this branch.
        out += static_cast<char>(0xF0 | character >> 18);
        out += static_cast<char>(0x80 | (character >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (character >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    }
}

// Adds to what out already holds; one byte of text can grow to three.
void appendCp437AsUtf8(std::string& out, std::string_view text) {
    for (char c : text) {
        appendUtf8(out, characterOf(static_cast<unsigned char>(c)));
    }
}

std::string cp437AsUtf8(std::string_view text) {
    std::string out;
    appendCp437AsUtf8(out, text);
    return out;
}

bool utf8AsCp437(std::string_view utf8, std::string& out) {
    // Emptied before the text is read, so utf8 must not be a view of out.
    out.clear();
    // The loop has no step of its own and relies on nextCharacter to move at forward.
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t character = nextCharacter(utf8, at);
        // The notUtf8 marker is tested first, so that it is never looked up as a character.
        const int byte = character == notUtf8 ? -1 : byteOf(character);
        // byteOf never gives 0, so a zero character is refused too and no zero byte gets into out.
        // On false, out keeps the bytes converted so far and is not a usable result.
        if (byte < 0) {
            return false;
        }
        out += static_cast<char>(byte);
    }
    return true;
}

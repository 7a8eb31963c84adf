// Decoding of one key press from the bytes a terminal sends: characters, the escape
// sequences of cursor and function keys, and the lone Escape.
#include "platform/key_decoder.h"

namespace {

constexpr std::uint8_t csiIntroducer = '[';
constexpr std::uint8_t ss3Introducer = 'O';
constexpr std::uint8_t linuxFunctionKeyIntroducer = '[';  // ESC [ [ A is F1 on the console

constexpr std::uint8_t scanUp = 72;
constexpr std::uint8_t scanDown = 80;
constexpr std::uint8_t scanLeft = 75;
constexpr std::uint8_t scanRight = 77;
constexpr std::uint8_t scanHome = 71;
constexpr std::uint8_t scanEnd = 79;
constexpr std::uint8_t scanPageUp = 73;
constexpr std::uint8_t scanPageDown = 81;
constexpr std::uint8_t scanInsert = 82;
constexpr std::uint8_t scanDelete = 83;
constexpr std::uint8_t scanF1 = 59;  // F1 to F10 are 59 to 68
constexpr std::uint8_t scanF6 = 64;
constexpr std::uint8_t scanF11 = 133;
constexpr std::uint8_t scanF12 = 134;

// Larger numbers are not told apart; capping them keeps the arithmetic in range.
constexpr unsigned numberCap = 10000;

DecodedKey characterKey(std::uint8_t code) {
    return {true, 1, false, code};
}

DecodedKey extendedKey(std::size_t length, std::uint8_t scanCode) {
    return {true, length, true, scanCode};
}

DecodedKey unknownKey(std::size_t length) {
    return extendedKey(length, unknownScanCode);
}

// The byte classes of a control sequence: parameters and intermediates make up its body,
// a final byte ends it.
bool isBodyByte(std::uint8_t b) {
    return b >= 0x20 && b <= 0x3F;
}
bool isFinalByte(std::uint8_t b) {
    return b >= 0x40 && b <= 0x7E;
}

// The key of a sequence that ends in a letter: the cursor keys, Home, End and F1 to F4.
std::uint8_t letterScanCode(std::uint8_t final) {
    switch (final) {
        case 'A':
            return scanUp;
        case 'B':
            return scanDown;
        case 'C':
            return scanRight;
        case 'D':
            return scanLeft;
        case 'H':
            return scanHome;
        case 'F':
            return scanEnd;
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            return static_cast<std::uint8_t>(scanF1 + (final - 'P'));
        default:
            return unknownScanCode;
    }
}

// The key of a sequence CSI number ~.
std::uint8_t tildeScanCode(unsigned number) {
    switch (number) {
        case 1:
            return scanHome;
        case 2:
            return scanInsert;
        case 3:
            return scanDelete;
        case 4:
            return scanEnd;
        case 5:
            return scanPageUp;
        case 6:
            return scanPageDown;
        case 23:
            return scanF11;
        case 24:
            return scanF12;
        default:
            break;
    }
    if (number >= 11 && number <= 15) {
        return static_cast<std::uint8_t>(scanF1 + (number - 11));
    }
    if (number >= 17 && number <= 21) {
        return static_cast<std::uint8_t>(scanF6 + (number - 17));
    }
    return unknownScanCode;
}

// A CSI or SS3 sequence: ESC, the introducer, a body of parameter and intermediate bytes,
// and a final byte. A byte that cannot belong to a sequence (a control character, another
// ESC) ends it unfinished and is left for the next key press.
DecodedKey decodeControlSequence(std::span<const std::uint8_t> bytes, std::uint8_t introducer) {
    unsigned firstNumber = 0;
    bool firstNumberEnded = false;
    bool hasNumber = false;
    bool plain = true;  // digits and separators only: no private marker, no intermediate
    std::size_t end = bytes.size() < maxKeySequenceLength ? bytes.size() : maxKeySequenceLength;
    std::size_t i = 2;
    for (; i < end; ++i) {
        std::uint8_t b = bytes[i];
        if (isFinalByte(b)) {
            if (!plain) {
                return unknownKey(i + 1);
            }
            if (b == '~') {
                bool numbered = introducer == csiIntroducer && hasNumber;
                return extendedKey(i + 1, numbered ? tildeScanCode(firstNumber) : unknownScanCode);
            }
            return extendedKey(i + 1, letterScanCode(b));
        }
        if (!isBodyByte(b)) {
            return unknownKey(i);
        }
        if (b >= '0' && b <= '9') {
            if (!firstNumberEnded) {
                hasNumber = true;
                if (firstNumber < numberCap) {
                    firstNumber = firstNumber * 10 + static_cast<unsigned>(b - '0');
                }
            }
        } else if (b == ';' || b == ':') {
            firstNumberEnded = true;
        } else {
            plain = false;
        }
    }
    if (i == maxKeySequenceLength) {
        return unknownKey(maxKeySequenceLength);
    }
    return {};
}

// The Linux console's F1 to F5: ESC [ [ and a letter A to E.
DecodedKey decodeLinuxFunctionKey(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4) {
        return {};
    }
    std::uint8_t b = bytes[3];
    if (b >= 'A' && b <= 'E') {
        return extendedKey(4, static_cast<std::uint8_t>(scanF1 + (b - 'A')));
    }
    if (b < 0x20 || b > 0x7E) {
        return unknownKey(3);
    }
    return unknownKey(4);
}

}  // namespace

DecodedKey decodeKey(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return {};
    }
    std::uint8_t first = bytes[0];
    if (first == 0) {
        return extendedKey(1, nulScanCode);
    }
    if (first != escapeKey) {
        return characterKey(first);
    }
    if (bytes.size() < 2) {
        return {};
    }
    std::uint8_t second = bytes[1];
    if (second == escapeKey) {
        // Escape pressed twice: the first stands alone.
        return characterKey(escapeKey);
    }
    if (second == csiIntroducer) {
        if (bytes.size() < 3) {
            return {};
        }
        if (bytes[2] == linuxFunctionKeyIntroducer) {
            return decodeLinuxFunctionKey(bytes);
        }
        return decodeControlSequence(bytes, csiIntroducer);
    }
    if (second == ss3Introducer) {
        if (bytes.size() < 3) {
            return {};
        }
        return decodeControlSequence(bytes, ss3Introducer);
    }
    // Alt with a key: ESC and the key's own byte.
    return unknownKey(2);
}

DecodedKey decodeKeyAtTimeout(std::span<const std::uint8_t> bytes) {
    DecodedKey key = decodeKey(bytes);
    if (key.complete || bytes.empty()) {
        return key;
    }
    if (bytes.size() == 1) {
        return characterKey(escapeKey);
    }
    // Every byte so far belongs to the unfinished sequence.
    return unknownKey(bytes.size());
}

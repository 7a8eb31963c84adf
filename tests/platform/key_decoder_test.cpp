// The key decoder: the byte sequences of terminals turned into characters and extended
// keys, sequences that arrive in pieces, the lone Escape, and garbage.
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// A literal passed as text ends at its first zero byte, so a test that needs a zero must build the
// string with an explicit length.
std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

DecodedKey decode(const std::string& text) {
    return decodeKey(bytesOf(text));
}
// Decodes as if no more bytes were coming, which settles input that decode would leave incomplete.
DecodedKey decodeAtTimeout(const std::string& text) {
    return decodeKeyAtTimeout(bytesOf(text));
}

std::string printable(const std::string& text) {
    std::string shown;
    // Unsigned, so that bytes from 128 up don't turn negative where char is signed.
    for (unsigned char c : text) {
        if (c == 27) {
            shown += "ESC ";
        } else if (c < 32 || c > 126) {
            shown += "\\x" + std::to_string(c) + " ";
        } else {
            shown += static_cast<char>(c);
            shown += ' ';
        }
    }
    return shown;
}

// One key press and its expected result. The code is a scan code when extended is true, otherwise
// the character itself.
struct KeyCase {
    std::string bytes;
    bool extended;
    std::uint8_t code;
};

// Every key press the terminals send, whole.
const KeyCase knownKeys[] = {
    {"\x1b[A", true, 72},
    {"\x1b[B", true, 80},
    {"\x1b[C", true, 77},
    {"\x1b[D", true, 75},
    {"\x1b[H", true, 71},
    {"\x1b[F", true, 79},
    {"\x1bOA", true, 72},
    {"\x1bOB", true, 80},
    {"\x1bOC", true, 77},
    {"\x1bOD", true, 75},
    {"\x1bOH", true, 71},
    {"\x1bOF", true, 79},
    {"\x1b[1~", true, 71},
    {"\x1b[2~", true, 82},
    {"\x1b[3~", true, 83},
    {"\x1b[4~", true, 79},
    {"\x1b[5~", true, 73},
    {"\x1b[6~", true, 81},
    {"\x1bOP", true, 59},
    {"\x1bOQ", true, 60},
    {"\x1bOR", true, 61},
    {"\x1bOS", true, 62},
    {"\x1b[11~", true, 59},
    {"\x1b[12~", true, 60},
    {"\x1b[13~", true, 61},
    {"\x1b[14~", true, 62},
    {"\x1b[15~", true, 63},
    {"\x1b[17~", true, 64},
    {"\x1b[18~", true, 65},
    {"\x1b[19~", true, 66},
    {"\x1b[20~", true, 67},
    {"\x1b[21~", true, 68},
    {"\x1b[23~", true, 133},
    {"\x1b[24~", true, 134},
    {"\x1b[[A", true, 59},
    {"\x1b[[B", true, 60},
    {"\x1b[[C", true, 61},
    {"\x1b[[D", true, 62},
    {"\x1b[[E", true, 63},
    // Modifiers are ignored: Ctrl+Up is Up, Shift+F5 is F5, Ctrl+F1 is F1.
    {"\x1b[1;5A", true, 72},
    {"\x1b[1;2D", true, 75},
    {"\x1b[1;3H", true, 71},
    {"\x1b[15;2~", true, 63},
    {"\x1b[5;5~", true, 73},
    {"\x1b[1;5P", true, 59},
    {"\x1b[1;2S", true, 62},
    {"\x1b[24;8~", true, 134},
    {"\x1bO5A", true, 72},
    // Sequences nobody maps are one unknown key, whole.
    {"\x1b[99~", true, unknownScanCode},
    {"\x1b[16~", true, unknownScanCode},
    {"\x1b[~", true, unknownScanCode},
    {"\x1b[Z", true, unknownScanCode},
    {"\x1b[?1;2c", true, unknownScanCode},
    {"\x1b[<0;10;5M", true, unknownScanCode},
    {"\x1b[1 q", true, unknownScanCode},
    {"\x1bOM", true, unknownScanCode},
    {"\x1bO~", true, unknownScanCode},
    {"\x1b[[Z", true, unknownScanCode},
    {"\x1b[99999999999999999999A", true, 72},
    // Alt with a key: ESC and the key.
    {"\x1by", true, unknownScanCode},
    {"\x1bN", true, unknownScanCode},
    {"\x1b\r", true, unknownScanCode},
};

TEST(KeyDecoder, KnownSequencesGiveTheirKeyAndConsumeAllTheirBytes) {
    for (const KeyCase& key : knownKeys) {
        SCOPED_TRACE(printable(key.bytes));
        // A key typed right after must be left for the next key press.
        DecodedKey decoded = decode(key.bytes + "y");
        EXPECT_TRUE(decoded.complete);
        // The appended y must not be counted: ESC [ A followed by y gives length 3, and the y
        // stays in the input.
        EXPECT_EQ(decoded.length, key.bytes.size());
        EXPECT_EQ(decoded.extended, key.extended);
        EXPECT_EQ(decoded.code, key.code);
    }
}

TEST(KeyDecoder, EveryPieceOfASplitSequenceWaitsForTheRest) {
    for (const KeyCase& key : knownKeys) {
        // No beginning of a listed sequence may count as a key by itself. ESC [ 1 5 ; 2 ~ has
        // seven bytes and is tried at lengths 1 to 6. A new table entry that starts with another
        // whole entry would fail here. The empty beginning has its own test.
        for (std::size_t cut = 1; cut < key.bytes.size(); ++cut) {
            SCOPED_TRACE(printable(key.bytes.substr(0, cut)));
            EXPECT_FALSE(decode(key.bytes.substr(0, cut)).complete);
        }
        SCOPED_TRACE(printable(key.bytes));
        // With nothing after it the whole sequence is complete at once, so a known key never has
        // to wait for the timeout.
        DecodedKey whole = decode(key.bytes);
        EXPECT_TRUE(whole.complete);
        EXPECT_EQ(whole.code, key.code);
    }
}

TEST(KeyDecoder, CharactersArriveAsTheirCode) {
    // Zero and 27 are left out because each has its own meaning and test. Bytes from 128 up count
    // as single characters too; they are not joined into multibyte ones.
    for (int code = 1; code < 256; ++code) {
        if (code == 27) {
            continue;
        }
        std::string bytes(1, static_cast<char>(code));
        // The arrow sequence that follows must stay out of the result, so the length is 1.
        DecodedKey decoded = decode(bytes + "\x1b[A");
        ASSERT_TRUE(decoded.complete) << code;
        EXPECT_EQ(decoded.length, 1u) << code;
        EXPECT_FALSE(decoded.extended) << code;
        EXPECT_EQ(decoded.code, code);
    }
}

TEST(KeyDecoder, ZeroByteIsAnExtendedKeySoItsZeroIsNeverTakenForAPrefix) {
    // The explicit count is needed because a literal starting with a zero byte would give an empty
    // string.
    DecodedKey decoded = decode(std::string(1, '\0') + "y");
    EXPECT_TRUE(decoded.complete);
    EXPECT_EQ(decoded.length, 1u);
    EXPECT_TRUE(decoded.extended);
    EXPECT_EQ(decoded.code, nulScanCode);
}

TEST(KeyDecoder, LoneEscapeWaitsAndIsKey27AtTimeout) {
    // An Escape alone may be the start of a sequence, so only the timeout can tell that the key
    // itself was pressed.
    EXPECT_FALSE(decode("\x1b").complete);
    DecodedKey decoded = decodeAtTimeout("\x1b");
    EXPECT_TRUE(decoded.complete);
    EXPECT_EQ(decoded.length, 1u);
    EXPECT_FALSE(decoded.extended);
    EXPECT_EQ(decoded.code, escapeKey);
}

TEST(KeyDecoder, EscapeTwiceGivesTheFirstEscapeAtOnce) {
    // A second Escape can't continue the first, so the first is settled without a timeout. Length
    // 1 leaves ESC [ A to be decoded next as Up.
    DecodedKey decoded = decode("\x1b\x1b[A");
    EXPECT_TRUE(decoded.complete);
    EXPECT_EQ(decoded.length, 1u);
    EXPECT_FALSE(decoded.extended);
    EXPECT_EQ(decoded.code, escapeKey);
}

TEST(KeyDecoder, SequenceCutOffByTimeoutIsOneUnknownKeyOfAllItsBytes) {
    // Each of these is a proper beginning of a sequence. All its bytes must be consumed, or the
    // rest of ESC [ 1 ; 5 would turn up as typed characters.
    for (std::string bytes : {"\x1b[", "\x1bO", "\x1b[1;5", "\x1b[[", "\x1b[15"}) {
        SCOPED_TRACE(printable(bytes));
        DecodedKey decoded = decodeAtTimeout(bytes);
        EXPECT_TRUE(decoded.complete);
        EXPECT_EQ(decoded.length, bytes.size());
        EXPECT_TRUE(decoded.extended);
        EXPECT_EQ(decoded.code, unknownScanCode);
    }
}

TEST(KeyDecoder, CompleteKeyIsTheSameAtTimeout) {
    // The trailing Escape is still undecided, but it belongs to the next key. The timeout must
    // settle only the first key, so three bytes are consumed and the Escape is left.
    DecodedKey decoded = decodeAtTimeout("\x1b[A\x1b");
    EXPECT_TRUE(decoded.complete);
    EXPECT_EQ(decoded.length, 3u);
    EXPECT_EQ(decoded.code, 72);
    EXPECT_EQ(decodeAtTimeout("y").code, 'y');
}

// A byte that cannot be part of a sequence ends it unfinished and starts the next key,
// so Enter or a new Escape typed after a broken sequence is not swallowed.
TEST(KeyDecoder, ControlByteEndsABrokenSequenceAndIsLeftForTheNextKey) {
    struct BrokenCase {
        std::string bytes;
        // Number of bytes before the one that breaks the sequence.
        std::size_t length;
    };
    // ESC [ 1 followed by Enter has length 3, which leaves the Enter. In the second case the five
    // bytes of ESC [ 1 ; 5 are dropped and a whole Up sequence remains. Bytes above 127 break a
    // sequence as well.
    const BrokenCase cases[] = {
        {"\x1b[1\r", 3}, {"\x1b[1;5\x1b[A", 5}, {"\x1bO\x1b", 2},
        {"\x1b[[\r", 3}, {"\x1b[12\x7f", 4},    {"\x1b[\xc3\xa9", 2},
    };
    for (const BrokenCase& broken : cases) {
        SCOPED_TRACE(printable(broken.bytes));
        // Decoded without the timeout: the breaking byte alone is enough to complete the unknown
        // key.
        DecodedKey decoded = decode(broken.bytes);
        EXPECT_TRUE(decoded.complete);
        EXPECT_EQ(decoded.length, broken.length);
        EXPECT_TRUE(decoded.extended);
        EXPECT_EQ(decoded.code, unknownScanCode);
    }
}

TEST(KeyDecoder, EndlessSequenceIsCutAtTheLengthBound) {
    // Digits are parameters and never end a sequence, so without a bound this input would wait for
    // ever.
    std::string garbage = "\x1b[" + std::string(1000, '1');
    DecodedKey decoded = decode(garbage);
    EXPECT_TRUE(decoded.complete);
    EXPECT_EQ(decoded.length, maxKeySequenceLength);
    EXPECT_TRUE(decoded.extended);
    EXPECT_EQ(decoded.code, unknownScanCode);
    // Just short of the bound the sequence may still end.
    EXPECT_FALSE(decode(garbage.substr(0, maxKeySequenceLength - 1)).complete);
    // Exactly at the bound the answer no longer waits for more input, so a caller never needs to
    // hold more than maxKeySequenceLength bytes to get a key.
    EXPECT_TRUE(decode(garbage.substr(0, maxKeySequenceLength)).complete);
}

TEST(KeyDecoder, EmptyInputIsNoKey) {
    EXPECT_FALSE(decodeKey({}).complete);
    // Length 0 means nothing to remove, also at the timeout. A loop that consumes keys by their
    // length has to stop on empty input itself.
    EXPECT_EQ(decodeKey({}).length, 0u);
    EXPECT_EQ(decodeKeyAtTimeout({}).length, 0u);
}

// What the console relies on for any input: progress, and never a read beyond the bytes.
TEST(KeyDecoder, RandomBytesAlwaysDecodeWithinTheirLengthAndTheBound) {
    // The fixed seed gives the same inputs on each run, so a failure can be repeated.
    std::mt19937 generator(20240607);
    // Bytes that occur in sequences or break them. Evenly random bytes would seldom form even the
    // opening ESC [, so about half of the input is drawn from here.
    const std::string alphabet = "\x1b[O;0123456789~ABCDHFPQRSZ?<\r\x7f\x01y";
    for (int round = 0; round < 20000; ++round) {
        std::size_t size = 1 + generator() % 40;
        std::vector<std::uint8_t> bytes(size);
        for (std::uint8_t& b : bytes) {
            b = generator() % 2 == 0
                    ? static_cast<std::uint8_t>(alphabet[generator() % alphabet.size()])
                    : static_cast<std::uint8_t>(generator() % 256);
        }
        DecodedKey key = decodeKey(bytes);
        if (key.complete) {
            // A complete key of length 0 would keep a consuming loop on the same bytes for ever.
            ASSERT_GE(key.length, 1u);
            ASSERT_LE(key.length, std::min(size, maxKeySequenceLength));
        } else {
            // Waiting for more is allowed only below the bound, so an incomplete answer can't
            // repeat without end as bytes arrive.
            ASSERT_LT(size, maxKeySequenceLength);
        }
        DecodedKey atTimeout = decodeKeyAtTimeout(bytes);
        // For input that isn't empty the timeout must always settle a key.
        ASSERT_TRUE(atTimeout.complete);
        ASSERT_GE(atTimeout.length, 1u);
        ASSERT_LE(atTimeout.length, std::min(size, maxKeySequenceLength));
    }
}

}  // namespace

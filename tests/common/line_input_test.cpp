// The typed line on the scripted test console: what reaches the line and what the screen
// shows for printable keys, Backspace, Ctrl+U, Enter, extended and control keys, and the
// end of the input.
#include "common/line_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/program_stop.h"
#include "tests/support/test_platform.h"

namespace {

constexpr std::uint8_t scanF1 = 59;
constexpr std::uint8_t scanLeft = 75;
constexpr std::uint8_t scanDelete = 83;
constexpr std::uint8_t unknownSequence = 0;  // an escape sequence the console does not know
// An extended key whose character, its code plus 128, wraps round to the letter A.
constexpr std::uint8_t wrapsToLetterA = 'A' + 128;

// What the screen gets for one erased character: a step back, a blank over the character, and a
// step back again.
const std::string erased = "\b \b";

// One key press of a script: typed characters, or an extended key.
struct Key {
    // An empty text marks the entry as an extended key, so scanCode counts only then. Code 0 is a
    // valid extended key and can't serve as the mark.
    std::string typed;
    std::uint8_t scanCode = 0;
};

Key typed(std::string text) {
    return {std::move(text), 0};
}
Key extended(std::uint8_t scanCode) {
    return {"", scanCode};
}

// Queues the whole script before anything is read; the order of the entries is the order in which
// readLine meets the keys.
void typeScript(const std::vector<Key>& script) {
    for (const Key& key : script) {
        if (key.typed.empty()) {
            typeExtendedKey(key.scanCode);
        } else {
            typeKeys(key.typed);
        }
    }
}

struct LineInput : ::testing::Test {
    KeyState keys;
    void SetUp() override { resetTestPlatform(); }
};

TEST_F(LineInput, KeysMakeTheLineAndTheScreenShowsIt) {
    struct Case {
        const char* what;
        std::vector<Key> script;
        std::string line;
        std::string shown;  // the echo, the line end included
    };
    // The line and the echo are checked apart because they differ once something is erased: JOX,
    // Backspace, E leaves JOE in the line, but the output still holds the X and its erasing.
    // Erasing goes by characters, not bytes: the two bytes of a UTF-8 letter take one erase
    // sequence, and Ctrl+U after ANN takes three.
    const Case cases[] = {
        {"printable keys and Enter", {typed("JOE\r")}, "JOE", "JOE\n"},
        {"Enter at once", {typed("\r")}, "", "\n"},
        {"a line feed ends the line like Enter", {typed("JOE\n")}, "JOE", "JOE\n"},
        {"blanks and case stay as typed", {typed(" joe \r")}, " joe ", " joe \n"},
        {"a cursor key never reaches the line",
         {typed("J"), extended(scanLeft), typed("OE\r")},
         "JOE",
         "JOE\n"},
        {"function, Del and unknown keys are ignored",
         {extended(scanF1), typed("J"), extended(scanDelete), typed("O"), extended(unknownSequence),
          typed("E\r")},
         "JOE",
         "JOE\n"},
        {"an extended key whose character wraps round to a letter is ignored",
         {typed("J"), extended(wrapsToLetterA), typed("OE\r")},
         "JOE",
         "JOE\n"},
        {"Escape, Tab and other control keys are ignored",
         {typed("\x1bJ\tO\x01"
                "E\x1a\x07\r")},
         "JOE",
         "JOE\n"},
        {"Backspace as DEL erases the last character",
         {typed("JOX\x7f"
                "E\r")},
         "JOE",
         "JOX" + erased + "E\n"},
        {"Backspace as Ctrl+H erases the last character",
         {typed("JOX\bE\r")},
         "JOE",
         "JOX" + erased + "E\n"},
        {"Backspace on an empty line shows nothing", {typed("\x7f\bJOE\r")}, "JOE", "JOE\n"},
        {"Backspace erases a UTF-8 character whole",
         {typed("ZO\xc3\xab\x7f"
                "E\r")},
         "ZOE",
         "ZO\xc3\xab" + erased + "E\n"},
        {"Ctrl+U erases the whole line",
         {typed("ANN\x15JOE\r")},
         "JOE",
         "ANN" + erased + erased + erased + "JOE\n"},
        {"Ctrl+U on an empty line shows nothing", {typed("\x15\r")}, "", "\n"},
        {"Ctrl+D inside a line is ignored",
         {typed("JO\x04"
                "E\r")},
         "JOE",
         "JOE\n"},
        {"8-bit characters are taken, the bytes of UTF-8 ones too",
         {typed("J\xe9\xc3\x89\r")},
         "J\xe9\xc3\x89",
         "J\xe9\xc3\x89\n"},
        {"the whole line is kept, longer than a name",
         {typed("JOHNSTONE12\r")},
         "JOHNSTONE12",
         "JOHNSTONE12\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the output and the keys of the case before, since both are compared whole below.
        // The KeyState carries over from case to case.
        resetTestPlatform();
        typeScript(c.script);
        EXPECT_EQ(readLine(keys), c.line);
        EXPECT_EQ(testConsole.output, c.shown);
        // Ignored keys must be taken from the console too; one left there would turn up in the
        // next line.
        EXPECT_TRUE(testConsole.keys.empty());
    }
}

TEST_F(LineInput, KeysAfterEnterAreLeftForTheNextLine) {
    typeKeys("JOE\rANN\r\r");
    EXPECT_EQ(readLine(keys), "JOE");
    EXPECT_EQ(readLine(keys), "ANN");
    EXPECT_EQ(readLine(keys), "");
    // Each Enter shows one line end, the one on the empty third line included.
    EXPECT_EQ(testConsole.output, "JOE\nANN\n\n");
}

TEST_F(LineInput, LineStopsGrowingAtTheLongestText) {
    // A line holds at most 255 characters, so the last 45 of the 300 are dropped. Backspace then
    // takes one of the 255 kept, not one of the dropped, and B fills the place: 254 times A and
    // one B.
    typeKeys(std::string(300, 'A') + "\x7f" + "B\r");
    EXPECT_EQ(readLine(keys), std::string(254, 'A') + "B");
}

TEST_F(LineInput, EndOfInputOnAnEmptyLineStopsAsTheTerminalClosing) {
    struct Case {
        const char* what;
        std::string keys;
    };
    // Ctrl+D ends the input only while the line is empty, so two cases type something and erase it
    // first. In the last case the line still holds JO, and it is the console running out of keys
    // that ends the input.
    const Case cases[] = {
        {"Ctrl+D at once", "\x04"},
        {"Ctrl+D after the line was erased", "JO\x7f\x7f\x04"},
        {"Ctrl+D after Ctrl+U", "JOE\x15\x04"},
        {"the input ends in the middle of the line", "JO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetTestPlatform();
        typeKeys(c.keys);
        // readLine doesn't return here: the end of the input stops the program, which stopOf
        // catches and hands back as a code and a message.
        ProgramStopped stop = stopOf([&] { readLine(keys); });
        EXPECT_EQ(stop.code, terminalClosed);
        EXPECT_NE(stop.message.find("reading the terminal: end of input"), std::string::npos)
            << stop.message;
    }
}

}  // namespace

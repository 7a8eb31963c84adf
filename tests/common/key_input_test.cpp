// The keyboard state and the yes/no loop, on the scripted test console.
#include "common/key_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/program_stop.h"
#include "tests/support/test_platform.h"

namespace {

constexpr std::uint8_t scanF1 = 59;
constexpr std::uint8_t scanUp = 72;
constexpr std::uint8_t scanF12 = 134;

// Every test starts with a reset console and a KeyState of its own, so no key that one test leaves
// behind can reach the next.
struct KeyInput : ::testing::Test {
    KeyState keys;
    void SetUp() override { resetTestPlatform(); }
};

TEST_F(KeyInput, ExtendedKeyIsHandedOutAsItsSecondCodePlus128) {
    struct ExtendedCase {
        std::uint8_t scanCode;
        std::uint8_t character;
    };
    // The character is the code plus 128 kept in eight bits: 59 gives 187 and 72 gives 200, but
    // 134 gives 262, which wraps round to 6. Code 0 gives 128.
    const ExtendedCase cases[] = {{scanF1, 187}, {scanUp, 200}, {scanF12, 6}, {0, 128}};
    for (const ExtendedCase& key : cases) {
        SCOPED_TRACE(static_cast<int>(key.scanCode));
        typeExtendedKey(key.scanCode);
        waitKey(keys);
        EXPECT_EQ(keys.extended, 1);
        EXPECT_EQ(keys.code, key.scanCode);
        EXPECT_EQ(keyChar(keys), key.character);
    }
    EXPECT_TRUE(testConsole.keys.empty());  // both codes of every key were taken
}

TEST_F(KeyInput, KeyCharGivesTheSameCharacterEveryTimeAndLeavesNothingPending) {
    typeKeys("q");
    typeExtendedKey(scanF1);
    waitKey(keys);
    EXPECT_EQ(keyChar(keys), 'q');
    EXPECT_EQ(keyChar(keys), 'q');
    // Taking the character releases the key but leaves its code in place. That is why the second
    // call repeats 'q', and why the next waitKey reads the console again.
    EXPECT_EQ(keys.pending, 0);
    waitKey(keys);  // a fresh key press, not the held one
    EXPECT_EQ(keyChar(keys), 187);
    EXPECT_EQ(keyChar(keys), 187);
    EXPECT_EQ(keys.extended, 1);
}

TEST_F(KeyInput, PlainKeyAfterAnExtendedOneIsNotExtended) {
    typeExtendedKey(scanUp);
    typeKeys("y");
    waitKey(keys);
    waitKey(keys);
    EXPECT_EQ(keys.extended, 0);
    EXPECT_EQ(keyChar(keys), 'y');
}

TEST_F(KeyInput, HeldKeyIsKeptByWaitKeyAndDroppedByClearKey) {
    // A key already marked as pending, set up by hand. waitKey has to return at once with it, so
    // the typed y stays in the console until clearKey has dropped the held key.
    keys = KeyState{1, 1, scanF1};
    typeKeys("y");
    waitKey(keys);
    EXPECT_EQ(keys.code, scanF1);
    EXPECT_EQ(testConsole.keys.size(), 1u);  // nothing was read
    clearKey(keys);
    EXPECT_EQ(keys.pending, 0);
    EXPECT_EQ(keys.extended, 1);  // clearKey leaves the key itself alone
    EXPECT_EQ(keys.code, scanF1);
    waitKey(keys);
    EXPECT_EQ(keyChar(keys), 'y');
}

// One question with its answer. The echo is a blank, the letter in the case it was typed, and a
// line end.
struct Answer {
    std::string typed;  // the letters and the answer; extended keys are added by the test
    bool yes;
    std::string echo;
};

TEST_F(KeyInput, ReadYesNoTakesYOrNInEitherCaseAndEchoesItAsPressed) {
    const Answer answers[] = {
        {"y", true, " y\n"}, {"Y", true, " Y\n"}, {"n", false, " n\n"}, {"N", false, " N\n"}};
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.typed);
        resetTestPlatform();
        typeKeys(answer.typed);
        EXPECT_EQ(readYesNo(keys), answer.yes);
        EXPECT_EQ(testConsole.output, answer.echo);
        EXPECT_EQ(keys.pending, 0);
    }
}

TEST_F(KeyInput, ReadYesNoIgnoresEveryOtherKeyWithoutAnyOutput) {
    // The last two bytes are 217 and 238, the codes of Y and n plus 128. As plain keys they must
    // not pass for the letters they would be without the high bit.
    typeKeys("\r\x1b 5q?\xd9\xee");
    typeExtendedKey(scanUp);
    typeExtendedKey(scanF1);
    typeExtendedKey(0);
    // Extended keys whose character wraps round to Y, N, y and n are still not answers.
    typeExtendedKey('Y' + 128);
    // 'N' + 128 is 206, and adding 128 again gives 334, which is 78 or 'N' in eight bits. The
    // character alone therefore can't decide the answer; the extended mark has to be looked at as
    // well.
    typeExtendedKey('N' + 128);
    typeExtendedKey('y' + 128);
    typeExtendedKey('n' + 128);
    typeKeys("n");
    EXPECT_FALSE(readYesNo(keys));
    EXPECT_EQ(testConsole.output, " n\n");
    EXPECT_TRUE(testConsole.keys.empty());
}

TEST_F(KeyInput, ReadYesNoLeavesTheKeysAfterTheAnswerForTheNextQuestion) {
    typeKeys("yxN");
    EXPECT_TRUE(readYesNo(keys));
    // The first question takes only the y. The x and the N wait in the console, and the second
    // question skips the x without echoing it.
    EXPECT_EQ(testConsole.keys.size(), 2u);
    EXPECT_FALSE(readYesNo(keys));
    EXPECT_EQ(testConsole.output, " y\n N\n");
}

TEST_F(KeyInput, ReadYesNoWithoutAnAnswerWaitsUntilTheTerminalCloses) {
    typeKeys("abc");
    typeExtendedKey(scanF1);
    // None of these keys is an answer, so the loop goes on until the script runs out, and the
    // console then stops the program with terminalClosed.
    ProgramStopped stopped = stopOf([&] { readYesNo(keys); });
    EXPECT_EQ(stopped.code, terminalClosed);
    EXPECT_EQ(testConsole.output, "");
}

}  // namespace

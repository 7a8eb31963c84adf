// Scripted console for the in-process tests.
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/program_stop.h"
#include "tests/support/test_platform.h"

// Holds both directions of the simulated terminal: the type functions queue codes at the back of
// keys, readKeyCode takes them from the front, and the write functions append to output.
TestConsole testConsole;

void typeKeys(const std::string& text) {
    for (char c : text) {
        testConsole.keys.push_back(static_cast<std::uint8_t>(c));
    }
}

void typeExtendedKey(std::uint8_t scanCode) {
    testConsole.keys.push_back(0);
    testConsole.keys.push_back(scanCode);
}

void startConsole() {}
void restoreConsole() {}

void consoleWrite(std::string_view text) {
    testConsole.output += text;
}
void consoleEndLine() {
    testConsole.output += '\n';
}
void consoleWriteLine(std::string_view text) {
    consoleWrite(text);
    consoleEndLine();
}

void stopAtEndOfInput() {
    stopProgram(terminalClosed, "reading", "the terminal", "end of input");
}

// The script running out is the terminal's input ending.
std::uint8_t readKeyCode() {
    // stopAtEndOfInput leaves by the exception stopProgram throws, so front() below is never
    // reached with an empty queue.
    if (testConsole.keys.empty()) {
        stopAtEndOfInput();
    }
    std::uint8_t code = testConsole.keys.front();
    // One code goes per call, so an extended key takes two reads.
    testConsole.keys.pop_front();
    return code;
}

// Scripted console for the in-process tests.
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/program_stop.h"
#include "tests/support/test_platform.h"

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

std::uint8_t readKeyCode() {
    if (testConsole.keys.empty()) {
        stopProgram(terminalClosed, "reading", "the terminal", "end of input");
    }
    std::uint8_t code = testConsole.keys.front();
    testConsole.keys.pop_front();
    return code;
}

std::string readConsoleLine() {
    if (testConsole.lines.empty()) {
        stopProgram(terminalClosed, "reading", "the terminal", "end of input");
    }
    std::string line = testConsole.lines.front();
    testConsole.lines.pop_front();
    testConsole.output += line + "\n";  // the terminal echoes the typed line
    return line;
}

// The typed line: echo, erasing a character or the line, and Enter, on raw key presses.
#include "common/line_input.h"

#include <cstdint>

#include "platform/console.h"

namespace {

constexpr std::uint8_t endOfInputKey = 4;  // Ctrl+D
constexpr std::uint8_t backspaceKey = 8;   // Ctrl+H
constexpr std::uint8_t lineFeedKey = 10;   // Ctrl+J, and what some pastes end lines with
constexpr std::uint8_t enterKey = 13;
constexpr std::uint8_t eraseLineKey = 21;  // Ctrl+U
constexpr std::uint8_t firstPrintable = 32;
constexpr std::uint8_t deleteKey = 127;  // what most terminals send for Backspace

// The bytes of the last character of the line. A UTF-8 terminal sends a character
// such as e with diaeresis as a lead byte and continuation bytes, and shows it in one
// column; it is erased whole.
std::size_t lastCharacterLength(const std::string& line) {
    constexpr std::size_t longestSequence = 4;
    std::size_t length = 1;
    while (length < line.size() && length < longestSequence &&
           (static_cast<std::uint8_t>(line[line.size() - length]) & 0xC0) == 0x80) {
        ++length;
    }
    if (length > 1 && static_cast<std::uint8_t>(line[line.size() - length]) >= 0xC0) {
        return length;
    }
    return 1;
}

void eraseLastCharacter(std::string& line) {
    line.erase(line.size() - lastCharacterLength(line));
    consoleWrite("\b \b");
}

}  // namespace

std::string readLine(KeyState& keys) {
    std::string line;
    for (;;) {
        waitKey(keys);
        std::uint8_t key = keyChar(keys);
        if (keys.extended != 0) {
            continue;
        }
        if (key == enterKey || key == lineFeedKey) {
            break;
        }
        if (key == backspaceKey || key == deleteKey) {
            if (!line.empty()) {
                eraseLastCharacter(line);
            }
        } else if (key == eraseLineKey) {
            while (!line.empty()) {
                eraseLastCharacter(line);
            }
        } else if (key == endOfInputKey) {
            if (line.empty()) {
                stopAtEndOfInput();
            }
        } else if (key >= firstPrintable && line.size() < maxLineLength) {
            char typed = static_cast<char>(key);
            line += typed;
            consoleWrite(std::string_view(&typed, 1));
        }
    }
    consoleEndLine();
    return line;
}

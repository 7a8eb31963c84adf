// Words quoted for the shell.
#include "tarnwick/output/suggested_command.h"

#include <algorithm>

namespace {

// The characters a shell reads as themselves anywhere in a word; bytes of UTF-8 beyond
// ASCII are such characters too.
bool plainInShell(char character) {
    const auto byte = static_cast<unsigned char>(character);
    return byte >= 0x80 || (character >= 'a' && character <= 'z') ||
           (character >= 'A' && character <= 'Z') || (character >= '0' && character <= '9') ||
           std::string_view("@%_+=:,./-").find(character) != std::string_view::npos;
}

void appendShellWord(std::string& line, std::string_view word) {
    if (!word.empty() && std::all_of(word.begin(), word.end(), plainInShell)) {
        line += word;
        return;
    }
    line += '\'';
    for (const char character : word) {
        // A quote ends the quoted part, stands escaped, and a new part begins.
        line += character == '\'' ? std::string_view("'\\''") : std::string_view(&character, 1);
    }
    line += '\'';
}

}  // namespace

std::string suggestedCommand(const std::vector<std::string>& words) {
    std::string line = "tarnwick";
    for (const std::string& word : words) {
        line += ' ';
        appendShellWord(line, word);
    }
    return line;
}

// The command line split into words at runs of blanks and control characters, as the
// DOS command line hands it to a program.
#include "common/command_line.h"

namespace {

bool separatesWords(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

}  // namespace

std::vector<std::string> commandLineWords(int argc, char** argv) {
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        std::string word;
        for (const char* c = argv[i]; *c != '\0'; ++c) {
            if (!separatesWords(*c)) {
                word += *c;
            } else if (!word.empty()) {
                words.push_back(word);
                word.clear();
            }
        }
        if (!word.empty()) {
            words.push_back(word);
        }
    }
    return words;
}

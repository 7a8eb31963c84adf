// The command line's words: runs of characters above 32, whatever the shell made of them.
#include "common/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds an argument array the way a program gets it from the system: the program name first, one
// pointer per argument, then a null pointer that the count leaves out. The arguments are taken by
// value because argv needs pointers to writable characters, and these copies live until the call
// has returned.
std::vector<std::string> wordsOf(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    std::string program = "yesno";
    argv.push_back(program.data());
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    return commandLineWords(static_cast<int>(arguments.size() + 1), argv.data());
}

struct WordsCase {
    std::vector<std::string> arguments;
    std::vector<std::string> words;
};

TEST(CommandLine, WordsAreRunsOfCharactersAbove32) {
    // A blank inside an argument splits it and a quote is an ordinary character, so one argument
    // "Hill Downs" with its quotes gives two words. Bytes from 128 up belong to words, even where
    // char is signed and they compare below 32.
    const WordsCase cases[] = {
        {{}, {}},
        {{"MEADOW"}, {"MEADOW"}},
        {{"Update", "statistics", "now"}, {"Update", "statistics", "now"}},
        {{"a  b"}, {"a", "b"}},
        {{"  lead", "trail \t"}, {"lead", "trail"}},
        {{"a\tb\x01"
          "c\x1f"
          "d"},
         {"a", "b", "c", "d"}},
        {{"", " ", "\t\r\n"}, {}},
        {{"\"Hill Downs\""}, {"\"Hill", "Downs\""}},
        {{"'x'", "\"\""}, {"'x'", "\"\""}},
        {{"\xe9t\xe9 \xff"}, {"\xe9t\xe9", "\xff"}},
        {{"!", "~"}, {"!", "~"}},
    };
    for (const WordsCase& line : cases) {
        std::string shown;
        for (const std::string& argument : line.arguments) {
            shown += "[" + argument + "]";
        }
        SCOPED_TRACE(shown);
        EXPECT_EQ(wordsOf(line.arguments), line.words);
    }
}

}  // namespace

// yesno words...: asks the question made of its words and returns the answer as its exit
// code, 0 for Y and 1 for N, so that a batch file can branch on it.
#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/key_input.h"
#include "platform/console.h"
#include "platform/program_stop.h"

namespace {

KeyState keyboard;

}  // namespace

int main(int argc, char** argv) {
    startProgram("yesno");
    startConsole();
    consoleEndLine();
    std::string question;
    for (const std::string& word : commandLineWords(argc, argv)) {
        if (!question.empty()) {
            question += ' ';
        }
        question += word;
    }
    question += " (y/n)?";
    consoleWrite(question);
    clearKey(keyboard);
    endProgram(readYesNo(keyboard) ? answeredYes : answeredNo);
}

// CARDBOOK course-name: repairs the course's high-score dates, imports the rounds of its
// results file into the records file, and writes the three reports.
#include <string>
#include <vector>

#include "cardbook/driver/cardbook_state.h"
#include "cardbook/driver/run_sequence.h"
#include "cardbook/driver/start_up.h"
#include "common/command_line.h"
#include "common/help_request.h"
#include "platform/console.h"
#include "platform/program_stop.h"
#include "platform/standard_output.h"

namespace {

// Answers --help, -h, /? and --version among the words with the usage or the version on
// standard output, before any file, the terminal or the clock is looked at (a course named
// --help is not worth a run); returns whether it did.
bool answeredHelpRequest(const std::vector<std::string>& words) {
    HelpRequest request = helpRequested(words);
    if (request == HelpRequest::version) {
        standardOutputWrite("CARDBOOK " TARNWICK_VERSION "\n");
    } else if (request == HelpRequest::usage) {
        standardOutputWrite(
            "Usage: CARDBOOK course-name\n"
            "Run after a game, in the game's directory, or name the course with its\n"
            "directory. Sets the real date back from DATE.TMP and writes it over the\n"
            "high-score entries of the game, asks which rounds of the results file to add\n"
            "to the records file (course-name.REC), and writes three reports:\n"
            "course-name.s (totals), course-name.R (rounds played) and course-name.H\n"
            "(Hall of Fame). See man CARDBOOK for the details and the exit codes.\n");
    } else {
        return false;
    }
    flushStandardOutput();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    startProgram("CARDBOOK");
    std::vector<std::string> words = commandLineWords(argc, argv);
    if (answeredHelpRequest(words)) {
        return 0;
    }
    startConsole();
    resetCardbookState();
    printTitle();
    checkCourseFiles(words);
    runSequence();
    restoreConsole();
    return 0;
}

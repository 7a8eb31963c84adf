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

namespace {

constexpr const char* usageText =
    "Usage: CARDBOOK course-name\n"
    "Run after a game, in the game's directory, or name the course with its\n"
    "directory. Sets the real date back from DATE.TMP and writes it over the\n"
    "high-score entries of the game, asks which rounds of the results file to add\n"
    "to the records file (course-name.REC), and writes three reports:\n"
    "course-name.s (totals), course-name.R (rounds played) and course-name.H\n"
    "(Hall of Fame). See man CARDBOOK for the details and the exit codes.\n";

}  // namespace

int main(int argc, char** argv) {
    startProgram("CARDBOOK");
    std::vector<std::string> words = commandLineWords(argc, argv);
    // Before any file, the terminal or the clock is looked at: a course named --help is
    // not worth a run.
    if (answeredHelpRequest(words, usageText, "CARDBOOK " TARNWICK_VERSION "\n")) {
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

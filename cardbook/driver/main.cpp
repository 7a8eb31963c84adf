// CARDBOOK course-name: repairs the course's high-score dates, imports the rounds of its
// results file into the records file, and writes the three reports.
#include <string>
#include <vector>

#include "cardbook/driver/cardbook_state.h"
#include "cardbook/driver/run_sequence.h"
#include "cardbook/driver/start_up.h"
#include "common/command_line.h"
#include "platform/console.h"
#include "platform/program_stop.h"

int main(int argc, char** argv) {
    startProgram("CARDBOOK");
    startConsole();
    resetCardbookState();
    printTitle();
    checkCourseFiles(commandLineWords(argc, argv));
    runSequence();
    restoreConsole();
    return 0;
}

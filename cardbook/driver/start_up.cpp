// CARDBOOK's start: the title, then the checks that decide whether the run can go on.
// Nothing is created or changed before these checks have passed.
#include "cardbook/driver/start_up.h"

#include "cardbook/driver/cardbook_state.h"
#include "common/course_files.h"
#include "common/letter_case.h"
#include "platform/byte_file.h"
#include "platform/console.h"
#include "platform/dir_search.h"
#include "platform/program_stop.h"

namespace {

[[noreturn]] void failCheck() {
    endProgram(startUpCheckFailed);
}

// A file name in a message shows the course name in upper case.
std::string notFoundLine(const std::string& fileName) {
    return "Couldn't find " + upperCase(fileName) + "!";
}

// Two entries that could each be one file of the run (MEADOW.RES and meadow.res for a
// course typed Meadow), neither of them named exactly as the run names it, leave no
// telling which one is meant; the run stops before it reads, asks or writes anything.
void refuseFilesOfDoubtfulName(const std::string& course) {
    for (const std::string& name : courseFileNames(course)) {
        std::vector<std::string> matches = entriesOfDoubtfulName(name);
        if (matches.empty()) {
            continue;
        }
        consoleEndLine();
        consoleWriteLine("Couldn't tell which file is " + upperCase(name) + ":");
        for (const std::string& match : matches) {
            consoleWriteLine("   " + match);
        }
        consoleWriteLine("Rename or remove all but one of them!");
        failCheck();
    }
}

}  // namespace

// The title's text is fixed, whatever the release: the version is what --version says.
void printTitle() {
    consoleEndLine();
    consoleWriteLine("Tarnwick v1.1 - golf statistics");
}

void checkCourseFiles(const std::vector<std::string>& arguments) {
    if (arguments.size() != 1) {
        consoleEndLine();
        consoleWriteLine("Correct usage is \"CARDBOOK course-name\"");
        failCheck();
    }
    cardbook.courseName = arguments[0];
    const std::string& course = cardbook.courseName;
    refuseFilesOfDoubtfulName(course);

    // A results file that cannot be opened for reading and writing counts as missing.
    cardbook.resultsPresent = true;
    if (openByteFile(cardbook.resultsFile, resultsFileName(course))) {
        return;
    }
    cardbook.resultsPresent = false;

    // The courses that could be meant are those of the course name's own directory.
    std::string_view directory = directoryPart(course);
    if (findEntries(directory, courseFilePattern).empty()) {
        consoleEndLine();
        consoleWriteLine(notFoundLine(resultsFileName(course)));
        consoleWriteLine("There are no valid courses present in this directory!");
        failCheck();
    }

    consoleEndLine();
    consoleWrite(notFoundLine(resultsFileName(course)));
    if (!entryExists(courseFileName(course))) {
        consoleWriteLine("  Valid courses are:");
        for (const std::string& entry : findEntries(directory, courseFilePattern)) {
            consoleWriteLine("   " + nameWithoutExtension(entry));
        }
        failCheck();
    }
    consoleEndLine();

    // Without new results the run only reports, so the archive must already exist.
    if (!entryExists(recordsFileName(course))) {
        consoleEndLine();
        consoleWriteLine(notFoundLine(recordsFileName(course)));
        failCheck();
    }
}

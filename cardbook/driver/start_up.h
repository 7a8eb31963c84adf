// CARDBOOK's start: the title, the command line and the checks on the course's files.
#pragma once

#include <string>
#include <vector>

// Prints a blank line and the title line.
void printTitle();

// Checks the command line (exactly one word, the course name) and the course's files:
// first that no file of the run has two or more entries that match its name only without
// regard to letter case (common/course_files.h lists them), then the results file, the
// course file and the records file.
// Returns only when the run can go on, with cardbook.courseName set, and with
// cardbook.resultsPresent set and cardbook.resultsFile open when <course>.RES opened;
// otherwise prints the check's messages and ends the program with exit code 1.
void checkCourseFiles(const std::vector<std::string>& arguments);

// tarnwick check COURSE: reads the whole archive and writes on standard output one line
// for each thing in it that is not as CARDBOOK writes it, then a line with the number of
// rounds and of faults. Exit code 0 for a sound archive, archiveHasFaults otherwise. It
// never writes to the archive.
#pragma once

#include <cstdint>
#include <string>

#include "tarnwick/course_archive.h"
#include "tarnwick/diagnostics.h"

namespace CLI {
class App;
}

struct CheckOptions {
    std::string course;
};

void addCheckOptions(CLI::App& command, CheckOptions& options);
int runCheckCommand(const CheckOptions& options);

// Reads every round of the open archive from the first and writes a line for each fault
// of the pars, of a round and of the length, "HILL.REC: round 17: month 13 is outside 1 to
// 12"; returns how many it wrote. Repair names what it leaves alone through here, as
// messages.
std::uint64_t writeArchiveFaults(CourseArchive& archive, LinesTo to);
// The closing line: "HILL.REC: 320 rounds, no faults", "HILL.REC: 1 round, 2 faults".
std::string archiveSummary(const CourseArchive& archive, std::uint64_t faults);

// tarnwick check COURSE: reads the whole archive and writes on standard output one line
// for each thing in it that is not as CARDBOOK writes it, then a line with the number of
// rounds and of faults. Exit code 0 for a sound archive, archiveHasFaults otherwise. It
// never writes to the archive.
#pragma once

#include <string>

namespace CLI {
class App;
}

struct CheckOptions {
    std::string course;
};

void addCheckOptions(CLI::App& command, CheckOptions& options);
int runCheckCommand(const CheckOptions& options);

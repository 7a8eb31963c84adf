// tarnwick check COURSE: reads the whole archive and writes on standard output one line
// for each thing in it that is not as CARDBOOK writes it, then a line with the number of
// rounds and of faults. Exit code 0 for a sound archive, archiveHasFaults otherwise. It
// never writes to the archive.
#pragma once

#include <cstdint>
#include <string>

namespace CLI {
class App;
}

struct CheckOptions {
    std::string course;
};

CLI::App* addCheckCommand(CLI::App& app, CheckOptions& options);
int runCheckCommand(const CheckOptions& options);

// The closing line: "MEADOW.REC: 320 rounds, no faults", "...: 1 round, 2 faults".
std::string archiveSummary(const std::string& fileName, std::uint64_t rounds, std::uint64_t faults);

// tarnwick export COURSE [--format csv|json] [-o FILE]: every round with every stored
// field and the derived ones, as CSV (csv_rounds.h) or JSON (json_rounds.h), on standard
// output or into FILE, which is replaced whole. It streams: the memory it needs does not
// grow with the archive. An archive that is not whole is refused before anything is
// written.
#pragma once

#include <string>

namespace CLI {
class App;
}

struct ExportOptions {
    std::string course;
    std::string format = "csv";
    std::string output;  // empty or "-": standard output
};

CLI::App* addExportCommand(CLI::App& app, ExportOptions& options);
int runExportCommand(const ExportOptions& options);

// tarnwick export COURSE [--format csv|json|sqlite] [-p NAME]... [--since DAY] [--until DAY]
// [--last N] [-o FILE]: every round (or those the common options choose, round_filter.h)
// with its id (round_id.h) and every field of export_fields.h, as CSV (csv_rounds.h) or
// JSON (json_rounds.h), on standard output or into FILE (output_file.h), or as an SQLite
// database (sqlite_rounds.h) into FILE. Without --format, FILE's extension chooses the
// format (.csv, .json, .db, .sqlite, .sqlite3); without either, it is CSV. It streams: the
// memory it needs does not grow with the archive. An archive that is not whole is refused
// before anything is written.
#pragma once

#include <string>

#include "tarnwick/rounds/round_filter.h"

namespace CLI {
class App;
}

struct ExportOptions {
    std::string course;
    std::string format;  // as typed; empty: not given
    RoundFilterOptions rounds;
    std::string output;  // empty or "-": standard output
};

void addExportOptions(CLI::App& command, ExportOptions& options);
int runExportCommand(const ExportOptions& options);

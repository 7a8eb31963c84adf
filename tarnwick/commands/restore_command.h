// tarnwick restore COURSE FILE.json [-o FILE]: writes a new records file from a JSON export
// of tarnwick (json_records.h), byte for byte the archive it was made from; the round_id of
// every round is checked against the round made from its fields, so that an export changed
// since is refused with the first round that differs named. It never replaces a file: the
// course's records file must not exist, or -o names a new file.
//
// tarnwick restore COURSE --backup FILE [--yes]: puts one of the archive's backups
// (archive_backups.h) back in its place, as remove rewrites the archive, so that the
// current archive becomes a backup in turn.
#pragma once

#include <string>

namespace CLI {
class App;
}

struct RestoreOptions {
    std::string course;
    std::string exportFile;
    std::string backup;
    std::string output;
    bool yes = false;
};

void addRestoreOptions(CLI::App& command, RestoreOptions& options);
int runRestoreCommand(const RestoreOptions& options);

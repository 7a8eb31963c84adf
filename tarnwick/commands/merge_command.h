// tarnwick merge COURSE OTHER [--dry-run] [--yes]: adds the rounds of another records file
// of the course (OTHER, by its path or as a course) that the archive does not hold yet
// (archive_merge.h), in the order of play. Refused, with the hole named, when the two
// files' pars differ; a differing title is said and the archive's kept. The rounds to add
// are listed with the numbers they will have (on standard output with --dry-run, which
// changes nothing), and the archive is rewritten as remove rewrites it.
#pragma once

#include <string>

namespace CLI {
class App;
}

struct MergeOptions {
    std::string course;
    std::string other;
    bool dryRun = false;
    bool yes = false;
};

void addMergeOptions(CLI::App& command, MergeOptions& options);
int runMergeCommand(const MergeOptions& options);

// tarnwick rename COURSE OLD NEW [--match] [--ids] [--yes]: gives every round whose stored
// name is OLD (its exact spelling; with --match every stored spelling that the name rule
// matches) the name NEW, which is stored as typed: at most 8 characters of code page 437.
// The spellings and their rounds are listed on standard error before the question; the
// archive is then rewritten as remove rewrites it (archive_change.h, archive_rewrite.h).
// A renamed round gets a new id, since ids come from a round's bytes: --ids prints each
// changed id with its new one on standard output.
#pragma once

#include <string>

namespace CLI {
class App;
}

struct RenameOptions {
    std::string course;
    std::string oldName;
    std::string newName;
    bool match = false;
    bool ids = false;
    bool yes = false;
};

void addRenameOptions(CLI::App& command, RenameOptions& options);
int runRenameCommand(const RenameOptions& options);

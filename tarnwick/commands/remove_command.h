// tarnwick remove COURSE ROUND... [--yes]: removes the rounds named by number (ranges such
// as 17-18 too) or by id (round_id.h), which stays a round's own while the numbers move. It
// lists them on standard error, asks on the terminal (--yes does not ask; without a
// terminal and without --yes it refuses), then under the archive's exclusive lock keeps a copy of
// the whole old file (backup_copy.h) and writes the new archive complete beside the old
// one and renames it over, so that a reader sees the old archive or the new one, never a
// mix. The lock is not held while the question waits: the archive is looked at again
// under the exclusive lock, and the remove is refused when it was replaced or changed
// meanwhile in any way but rounds appended (archive_rewrite.h). A linked archive is
// changed where its link leads.
#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
}

struct RemoveOptions {
    std::string course;
    std::vector<std::string> rounds;  // numbers, ranges and ids as typed
    bool yes = false;
};

void addRemoveOptions(CLI::App& command, RemoveOptions& options);
int runRemoveCommand(const RemoveOptions& options);

// tarnwick repair COURSE: the repair that needs no guessing. An incomplete last record,
// left by a crash in the middle of an append, is cut off: first the whole old file is
// copied beside it (backup_copy.h), then the cut is made and synced under the archive's
// exclusive lock. Then everything else that check would report is named and left alone.
// All of it is said on standard error, as messages: repair has no data.
// Exit code 0 when the archive is sound afterwards, archiveHasFaults when faults remain
// (a header too short to keep, or values outside their lists).
#pragma once

#include <string>

namespace CLI {
class App;
}

struct RepairOptions {
    std::string course;
};

void addRepairOptions(CLI::App& command, RepairOptions& options);
int runRepairCommand(const RepairOptions& options);

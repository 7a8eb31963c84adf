// tarnwick backups COURSE: lists the backups beside the archive (archive_backups.h), the
// most recent first, with when each was last changed, its size and rounds, and how the
// archive differs from it: the rounds added since (the archive holds them, the backup does
// not) and removed since (the other way round).
#pragma once

#include <string>

namespace CLI {
class App;
}

struct BackupsOptions {
    std::string course;
};

void addBackupsOptions(CLI::App& command, BackupsOptions& options);
int runBackupsCommand(const BackupsOptions& options);

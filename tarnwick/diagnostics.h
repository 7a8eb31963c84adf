// What tarnwick says on standard error beside the program stop's line, and the exit code
// of a command it refuses. Its other codes are the suite's (platform/program_stop.h):
// system errors as their errno value, 200 for an archive that ends in an incomplete
// record, 210 when check or repair leaves faults in the archive.
#pragma once

#include <string_view>

// A command line that names no known subcommand, option or round, a course without a
// records file, a remove that was not confirmed: as CARDBOOK's failed start-up check.
inline constexpr int commandRefused = 1;

// "tarnwick: " and the message, on standard error.
void sayOnStandardError(std::string_view message);
// Says why the command is refused and returns commandRefused.
int refuseCommand(std::string_view message);

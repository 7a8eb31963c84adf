// Names of our own beside a file, for a file on its way between two states: the new
// content of a replacement before it takes the file's name, a DATE.TMP set aside while the
// clock is set. Used by the replacement file and by the programs that set DATE.TMP aside.
//
// A name is "." + the file's name + a tag + the process id + "-" + sixteen random hex
// digits, in the file's directory: no other user of a shared directory can plant it ahead
// of a run (and a name found taken is tried again under another), and a later run can tell
// the names left by runs that have ended from those of runs still going.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A fresh name of ours for name (which may carry a directory part), with the tag, such as
// ".new-", between the name and the process id.
std::string temporaryNameFor(std::string_view name, std::string_view tag);

// The names of ours for name with the tag (as temporaryNameFor makes them) that runs which
// have ended left in its directory, with the directory part, sorted: only regular files
// of the running user, and only of runs that are gone (a run of another user, which the
// process may not signal, counts as going on), so that what another user of a shared
// folder has there is never removed or put back.
std::vector<std::string> temporaryNamesOfEndedRuns(std::string_view name, std::string_view tag);

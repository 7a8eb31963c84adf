// Appending rounds to the records file <course>.REC, all or nothing. Used by the results
// import. A stored round is counted by every later run, and a torn record stops every
// later run, so a failed append must leave the file exactly as it was.
#pragma once

#include <string>
#include <vector>

#include "cardbook/files/records_file.h"

// Appends the rounds, in order, to the records file of that name. When no entry of the
// name exists, the file is created first with a header of title and pars (also when there
// is no round to append).
//
// The header of a new file and every round record are built in memory and written in one
// write, then synced. When the write or the sync fails, the file is cut back to the length
// it had before (a file created here is removed again) and the program stops with the
// errno of the failure.
void appendRoundsToRecordsFile(const std::string& name, const std::string& title,
                               const HoleCard& pars, const std::vector<RoundRecord>& rounds);

// Appending rounds to the records file <course>.REC, all or nothing. Used by the results
// import. A stored round is counted by every later run, and a torn record stops every
// later run, so a failed append must leave the file exactly as it was.
#pragma once

#include <string>
#include <vector>

#include "golf/files/records_file.h"

// Appends the rounds, in order, to the records file of that name (found without regard to
// letter case). When no entry of the name exists, the file is created first, never
// replacing one that appears meanwhile; a new or empty file gets a header of title and
// pars (also when there is no round to append). An existing file that cannot be opened
// for writing stops the program, rounds or not.
//
// The append holds the records file's exclusive lock from the moment the file's length is
// read to the end of the sync, so that appends of two runs never overlap and a walk never
// reads half an append. A file whose length is not a header and whole records is not
// written; the program stops with unexpectedEndOfFile. The header of a new file and every
// round record are built in memory and written in one write, then synced. When the write
// or the sync fails, the file is cut back to the length it had before, under the lock (a
// file created here is removed again, while its name still leads to it), and the program
// stops with the errno of the failure. A run that waits for the lock of a file that is
// removed meanwhile starts over, with a file of its own.
void appendRoundsToRecordsFile(const std::string& name, const std::string& title,
                               const HoleCard& pars, const std::vector<RoundRecord>& rounds);

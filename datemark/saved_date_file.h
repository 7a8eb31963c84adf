// Writing DATE.TMP (format: saved_date_format.h) so that an earlier DATE.TMP is never lost
// to a run that cannot set the clock: the earlier file is set aside while the new one
// takes its place, and goes only once the clock is set.
#pragma once

#include "golf/files/saved_date_format.h"
#include "platform/set_aside_file.h"

struct SavedDateFile {
    std::string name;      // the entry written: DATE.TMP, or its single match in another case
    SetAsideFile earlier;  // the DATE.TMP that stood there, set aside; empty when none
    FileIdentity written;  // the file written, told apart from one written there later
};

// Writes DATE.TMP whole and synced, replacing a file of that name (a link in its place is
// replaced, not followed), which is set aside meanwhile. A failure stops the program with
// the earlier file back in its place and no file of ours left behind.
void writeSavedDateFile(SavedDateFile& file, const SavedDate& saved);

// The clock took the marker date: the earlier DATE.TMP goes.
void keepSavedDateFile(SavedDateFile& file);

// The clock refused it: the new DATE.TMP is removed (a saved date of today must not be
// restored later) and the earlier one is back in its place as it was. A DATE.TMP that
// another run wrote meanwhile stays: it is not removed, and the earlier one is not moved
// over it but kept under its name of ours (EEXIST). Returns 0 or the errno of the failure.
int withdrawSavedDateFile(SavedDateFile& file);

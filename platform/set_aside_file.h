// A file set aside: moved from its name to a name of ours beside it (temporary_names.h),
// so that the name is free while the file stays whole, to be put back exactly as it was
// or removed for good. Used for DATE.TMP while the clock is set: CARDBOOK sets aside the
// DATE.TMP it restores from, datemark the DATE.TMP it replaces. A rename moves the entry
// itself, so what is put back is byte for byte, owner and mode, the file that was there.
#pragma once

#include <string>

#include "platform/byte_file.h"

struct SetAsideFile {
    std::string name;       // the entry it was moved from and goes back to
    std::string asideName;  // the name of ours it has meanwhile; empty when none
};

// Moves the entry of name (exactly as given) to a fresh name of ours, never replacing an
// entry. A note, when given, ends the name of ours (".DATE.TMP.aside-<pid>-<random>-<note>",
// letters, digits and dashes only), for what a later run needs to finish the job of a run
// that ended meanwhile. Returns 0, or the errno of the failure (ENOENT when there is no
// such entry).
int trySetAside(SetAsideFile& file, const std::string& name, const std::string& note = {});

// The same for the entry of an open file (its systemName), which must still be that very
// file: when another file has taken the name since it was opened, that one is put back
// and ESTALE returned.
int trySetAsideOpenFile(SetAsideFile& file, const ByteFile& opened, const std::string& note = {});

// Renames it back to its name, where no entry has taken the name meanwhile: EEXIST, the
// file kept where it is, when one has. 0 or errno.
int tryPutBack(SetAsideFile& file);
// Removes it for good. 0 or errno.
int tryRemoveSetAside(SetAsideFile& file);

// Removes the entry of name when it is still the file of that identity (the one the
// program made there): 0, ESTALE when another file has taken the name, or errno.
int tryRemoveIfStill(const std::string& name, const FileIdentity& identity);

// What a run that ended while a file was set aside (killed, or stopped by a failure it
// could not undo) left: each such file of name is put back under the name it had, in
// whatever letter case that was, unless an entry of the name exists again, in which case
// it stays where it is. A failure to put one back stops the program. Returns the note of
// the file put back, empty when it had none or none was put back.
std::string putBackFilesOfEndedRuns(const std::string& name);

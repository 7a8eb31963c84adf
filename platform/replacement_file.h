// Replacing a file whole: the new content is written to a file of its own beside the old
// one and given the old one's name only when it is complete, so that a reader, a crash or
// a kill sees the old file or the whole new one, never a mix. Used for the reports,
// DATE.TMP, the archive tool's rewrites of the records file, its backups and its outputs.
//
// The new file is an unnamed temporary file (O_TMPFILE) of the same directory, so a run
// killed while writing leaves nothing behind. Committing links it in under a name of ours
// (temporary_names.h: unpredictable, and tried again under another when taken) and renames
// that over the old name. Where the file system has no O_TMPFILE the new file has such a
// name from the start (a stand-in); where it has no hard links (FAT-like media) the
// unnamed file is copied into a stand-in at the commit. A stand-in is created with O_EXCL,
// so nothing is ever written through an entry that another program made, and it is
// removed on every failure, a program stop included. A run killed while a new file has a
// name of ours leaves it there; the next replacement of the same file removes those of
// runs that have ended, so such files never pile up.
//
// A link or a special file in the old one's place is replaced, never followed or opened.
// The name replaced is the existing entry that matches without regard to letter case, so
// one file per name stays one file. A regular file replaced passes its owner and group
// (when the process may set them) and its permission bits to the new one, and so does the
// file that a copy is made of.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/byte_file.h"

struct ReplacementFile {
    int descriptor = -1;
    std::string name;           // the name as the program formed it, for messages
    std::string target;         // the directory entry that the commit replaces
    std::string temporaryName;  // the name of ours the new file has, once it has one
    // The owner, group and mode below go to the new file: those of the regular file at the
    // target, or of the file copied.
    bool takesOwnerAndMode = false;
    unsigned mode = 0;
    unsigned owner = 0;
    unsigned group = 0;
};

// The permission bits, owner and group that a new file takes over from the regular file it
// replaces at target (a link there is not followed); false, and nothing set, when no
// regular file stands there. One that the user may not write stops the program with
// EACCES, naming name. Also for a file replaced in another way (the export's database).
bool takeOverRegularFile(const std::string& target, const std::string& name, unsigned& mode,
                         unsigned& owner, unsigned& group);

// Starts the new file for name. An existing file of that name that the user may not write
// (made read-only), and a directory of that name, are not replaced: the program stops, as
// it does when the directory refuses a new file.
void beginReplacement(ReplacementFile& file, const std::string& name);

// Writes at the end of the new file; a failed or short write stops the program.
void writeReplacement(ReplacementFile& file, std::span<const std::uint8_t> bytes);
void writeReplacement(ReplacementFile& file, std::string_view text);
// The same write returning 0 or the errno of the failure, for a flush at a program stop.
int tryWriteReplacement(ReplacementFile& file, std::string_view text);

// Gives the new file its name, synced to the device first when sync is set (and the
// directory after the rename). A failure stops the program with the old file as it was
// and no temporary file left behind. The try form returns 0 or the errno instead.
void commitReplacement(ReplacementFile& file, bool sync);
int tryCommitReplacement(ReplacementFile& file, bool sync);

// The same new file for a name that must not exist yet (a backup copy): it is written in
// the directory of name and given a name of its own only when complete, by
// tryCommitAsNewFile, so that no half-written file ever has a name, whatever ends the
// program. Nothing of an existing entry is checked here.
void beginNewFile(ReplacementFile& file, const std::string& name);
// The same for a copy of the open file (a backup of it), which takes that file's owner and
// group (when the process may set them) and its permission bits before it has any name.
void beginCopyOf(ReplacementFile& file, const std::string& name, const ByteFile& original);
// Gives the complete file the name, synced first when sync is set (and the directory
// after). Returns false, the file kept for another name, when an entry of that name exists
// in any letter case; any other failure drops the file and stops the program. The name is
// never taken from an entry that appears meanwhile: a hard link, or without hard links a
// rename that refuses to replace (RENAME_NOREPLACE).
bool tryCommitAsNewFile(ReplacementFile& file, const std::string& name, bool sync);

// Drops the new file: the old one stays as it was, nothing is left behind. Never stops.
void abandonReplacement(ReplacementFile& file);

// Removes the stand-in of every new file not yet committed or abandoned. The program stop
// calls it (after the open reports have been finished), so that a stop leaves no name of
// ours behind.
void removeUnfinishedReplacements();

// Removes the stand-ins from a handler of a signal that ends the program (async-signal-
// safe), so that a run ended by a signal that can be caught leaves no name of ours. The
// replacement file makes the ending signals do so where the program left them to their
// default action; a program's own handlers (the console's) call it.
void removeStandInsAtSignal();

// The name of ours that the new file has from now on, for a library that writes the file
// by its name (SQLite its database): given at once, as at the commit, and removed with the
// file on every failure and at a signal that ends the program. A failure stops the program.
const std::string& replacementPath(ReplacementFile& file);

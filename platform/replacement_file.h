// Replacing a file whole: the new content is written to a file of its own beside the old
// one and given the old one's name only when it is complete, so that a reader, a crash or
// a kill sees the old file or the whole new one, never a mix. Used for the reports,
// DATE.TMP and the archive tool's rewrites of the records file.
//
// The new file is an unnamed temporary file (O_TMPFILE) of the same directory, so a run
// killed while writing leaves nothing behind; where the file system has none, a name of
// ours ("." + name + ".new-" + process id) stands in and is removed on every failure.
// Committing links the unnamed file in under that name and renames it over the old name;
// a run killed between the two leaves it there, and the next replacement of the same file
// removes it, so such files never pile up. a link or a special file in the old one's place
// is replaced, never followed or opened. The name replaced is the existing entry that
// matches without regard to letter case, so one file per name stays one file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct ReplacementFile {
    int descriptor = -1;
    std::string name;           // the name as the program formed it, for messages
    std::string target;         // the directory entry that the commit replaces
    std::string temporaryName;  // the stand-in's name, when the file system has no O_TMPFILE
    bool keepsMode = false;     // the old file's permission bits go to the new one
    unsigned mode = 0;
};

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
// Gives the complete file the name, synced first when sync is set (and the directory
// after). Returns false, the file kept for another name, when an entry of that name exists
// in any letter case; any other failure drops the file and stops the program.
bool tryCommitAsNewFile(ReplacementFile& file, const std::string& name, bool sync);

// Drops the new file: the old one stays as it was, nothing is left behind. Never stops.
void abandonReplacement(ReplacementFile& file);

// The three in one: name replaced by exactly these bytes.
void replaceFileWhole(const std::string& name, std::span<const std::uint8_t> bytes, bool sync);

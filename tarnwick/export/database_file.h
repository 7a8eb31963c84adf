// The file that tarnwick export writes a database into, replaced whole: the database is
// made in a directory of its own beside the target (mkdtemp: a name nobody can foresee,
// readable and writable by us alone, so that nothing it holds was made by anyone else),
// synced, and renamed over the target when it is complete; on every failure the directory
// is removed (at the latest when the program stops) and the target stays as it was. A run
// killed meanwhile leaves the directory (.NAME.new-PID-XXXXXX, beside the target); the next
// database written to the same target removes those of processes that are gone.
#pragma once

#include <string>

struct DatabaseFile {
    std::string name;        // as the user named it, for messages
    std::string target;      // the entry that the finished database replaces
    std::string directory;   // the directory of its own, while the database is made
    std::string path;        // the database in it
    bool keepsMode = false;  // the old file's owner, group and permission bits go to the new one
    unsigned mode = 0;
    unsigned owner = 0;
    unsigned group = 0;
};

// Where a database named name goes, for an export of the course, by the rules for a file
// named with -o (output_file.h) for a regular file only: an empty text, target set to the
// entry that the finished database replaces (a link followed to the file it leads to), or
// why it cannot go there: no name or "-" (a database is no stream), one of the course's
// kept files however it is reached, or a file that is not a regular one. A directory
// stops the program with its error.
std::string databaseTarget(const std::string& name, const std::string& course, std::string& target);

// Makes the directory and names the database in it, for target (from databaseTarget). A
// target that the user may not write, or a directory that takes no new entry, stops the
// program.
void beginDatabaseFile(DatabaseFile& file, const std::string& target, const std::string& name);
// Syncs the complete database, renames it over the target, removes the directory and syncs
// the target's directory. A failure stops the program; before the rename, the target is
// then as it was and the directory removed.
void commitDatabaseFile(DatabaseFile& file);
// Removes the directory and what it holds. Never stops.
void abandonDatabaseFile(DatabaseFile& file);

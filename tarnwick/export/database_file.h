// The file that tarnwick export writes a database into, replaced whole as every output is
// (platform/replacement_file.h): SQLite writes the new file by the name of ours it has
// beside the target, and it is synced and renamed over the target when it is complete; on
// every failure, and at a signal that ends the program, it is removed and the target stays
// as it was.
//
// SQLite finds a database's journal by its name: NAME-wal, or a hot NAME-journal, beside
// NAME belongs to the database that was there (one that a program has open, or that one
// left when it ended without closing it), and a reader would apply it to whatever file
// has the name. So no new database is put beside such a journal: the export is refused.
#pragma once

#include <string>

// Where a database named name goes, for an export of the course, by the rules for a file
// named with -o (output_file.h) for a regular file only: an empty text, target set to the
// entry that the finished database replaces (a link followed to the file it leads to), or
// why it cannot go there: no name or "-" (a database is no stream), one of the course's
// kept files however it is reached, a file that is not a regular one, or another
// database's journal beside it (otherDatabaseJournal). A directory stops the program with
// its error.
std::string databaseTarget(const std::string& name, const std::string& course, std::string& target);

// Why no database may replace target now: a write-ahead log (target + "-wal") or a
// rollback journal that is not empty (target + "-journal") beside it, which belongs to the
// database there, named as the user named it; empty when there is none.
std::string otherDatabaseJournal(const std::string& target, const std::string& name);

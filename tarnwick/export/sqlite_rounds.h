// The rounds of an archive as an SQLite database, for tarnwick export --format sqlite,
// written with SQLite's own library:
//
//   PRAGMA user_version = 3;
//   CREATE TABLE rounds (round_id TEXT NOT NULL, number INTEGER NOT NULL,
//       course TEXT NOT NULL, ..., date TEXT, ..., to_par INTEGER NOT NULL);
//   CREATE VIEW holes (round_id, hole, par, strokes, to_par) AS SELECT r.round_id,
//       n.hole, CASE n.hole WHEN 1 THEN r.par_1 ... END, CASE n.hole WHEN 1 THEN
//       r.hole_1 ... END, ... FROM rounds AS r CROSS JOIN (the numbers 1 to 18) AS n;
//   CREATE UNIQUE INDEX rounds_round_id ON rounds (round_id);
//   CREATE INDEX rounds_player ON rounds (player);
//   CREATE INDEX rounds_date ON rounds (date);
//
// The columns of rounds are the export's fields (export_fields.h) with their types, NOT NULL
// where a value is never missing; dates are ISO 8601 text. holes is a view of the rounds'
// hole and par columns, a row per hole of every round, hole 1 to 18, in the order of the
// rounds; to_par is strokes minus par. It is stored nowhere: 18 rows of a table for every
// round took more than half the export's time and two thirds of the file, and a view
// answers every query of the rows as the table did, its round_id found through the
// rounds' index. The round id is the key of rounds through its unique index, which is
// made after the rows, as the others are: the ids begin with the date, which goes back
// and forth in an archive, so that a key kept while the rows go in would take each one
// into the middle of its tree, and the time would grow faster than the rounds. The whole
// database is written in one transaction into a file of its own and replaces the target
// only when it is complete and synced (database_file.h).
#pragma once

#include <string>

#include "tarnwick/archive/course_archive.h"
#include "tarnwick/rounds/round_filter.h"

// The schema's version, in PRAGMA user_version: a reader can tell the layout it holds.
// Version 2 made the round id's unique index after the rows, in place of the primary key
// kept in order while they went in, and added the columns player_padding and
// course_title_padding, the last of rounds; version 3 made holes a view of the rounds in
// place of a table of its own.
inline constexpr int roundsSchemaVersion = 3;

// The statements that make the table and the view, and the indexes, each ended by ";\n".
std::string roundsTablesSchema();
std::string roundsIndexesSchema();

// Writes the rounds of the open, whole archive that the filter chooses (each with the id it
// has in the whole archive) into a new database that replaces target (from
// databaseTarget), name being the file as the user named it. Every failure stops the
// program with the target as it was. Returns why the new database was dropped instead,
// the target as it was: another database's journal appeared beside it meanwhile
// (otherDatabaseJournal); empty when it replaced the target.
std::string writeRoundsDatabase(CourseArchive& archive, const RoundFilter& filter,
                                const std::string& target, const std::string& name);

// The database of rounds through SQLite's C interface: the schema made from the export's
// fields, the rounds bound into a prepared statement of several rows (the last few into
// one of a single row), the indexes after the rows.
#include "tarnwick/export/sqlite_rounds.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

#include "platform/program_stop.h"
#include "platform/replacement_file.h"
#include "tarnwick/export/database_file.h"
#include "tarnwick/export/export_fields.h"
#include "tarnwick/export/export_rounds.h"

namespace {

// The rows that one statement inserts: a statement costs SQLite more than a row of it.
constexpr std::size_t rowsPerStatement = 16;

// The rounds bound into the statement of several rows and not yet inserted, each kept here
// with its record: the statement reads their texts where they are, and the last rounds,
// when they fill no statement, are bound again into the statement of one row after the
// archive's buffer has been read over.
struct PendingRounds {
    std::array<ExportRound, rowsPerStatement> rounds;
    std::array<std::array<std::uint8_t, roundRecordSize>, rowsPerStatement> records;
    std::size_t count = 0;
};

// Keeps the round in the next free slot and returns it.
ExportRound& keepPendingRound(PendingRounds& pending, const ExportRound& round) {
    auto& record = pending.records[pending.count];
    std::copy(round.record.bytes.begin(), round.record.bytes.end(), record.begin());
    ExportRound& kept = pending.rounds[pending.count];
    kept = round;
    kept.record = RecordedRound{record};
    return kept;
}

struct Database {
    ReplacementFile file;
    sqlite3* connection = nullptr;
    sqlite3_stmt* insertRound = nullptr;   // one row
    sqlite3_stmt* insertRounds = nullptr;  // rowsPerStatement rows
    PendingRounds pending;
};

std::string_view sqlType(FieldType type) {
    switch (type) {
        case FieldType::integer:
            return "INTEGER";
        case FieldType::real:
            return "REAL";
        case FieldType::text:
            return "TEXT";
    }
    return "";
}

void closeDatabase(Database& database) {
    sqlite3_finalize(database.insertRound);
    sqlite3_finalize(database.insertRounds);
    sqlite3_close(database.connection);
    database.insertRound = nullptr;
    database.insertRounds = nullptr;
    database.connection = nullptr;
}

// The errno of the database file's last failed system call, as SQLite kept it; 0 when it
// kept none.
int lastFileError(sqlite3* connection) {
    int error = 0;
    if (connection != nullptr &&
        sqlite3_file_control(connection, "main", SQLITE_FCNTL_LAST_ERRNO, &error) != SQLITE_OK) {
        error = 0;
    }
    return error != 0 || connection == nullptr ? error : sqlite3_system_errno(connection);
}

// Stops on a result of SQLite that is not a success, after removing what was made: with
// the errno of the system call that failed, or the nearest one.
[[noreturn]] void stopOnFailure(Database& database, int result) {
    int error = lastFileError(database.connection);
    std::string detail = database.connection != nullptr ? sqlite3_errmsg(database.connection)
                                                        : sqlite3_errstr(result);
    closeDatabase(database);
    abandonReplacement(database.file);
    switch (result & 0xFF) {
        case SQLITE_NOMEM:
            stopProgram(outOfMemory, "writing", database.file.name, detail);
        case SQLITE_FULL:
            stopOnSystemError(ENOSPC, "writing", database.file.name);
        default:
            stopOnSystemError(error != 0 ? error : EIO, "writing", database.file.name);
    }
}

// Every result of SQLite goes through here: a failure stops the program.
inline void check(Database& database, int result) {
    if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW) {
        stopOnFailure(database, result);
    }
}

void runStatements(Database& database, const std::string& statements) {
    check(database,
          sqlite3_exec(database.connection, statements.c_str(), nullptr, nullptr, nullptr));
}

sqlite3_stmt* prepare(Database& database, const std::string& statement) {
    sqlite3_stmt* prepared = nullptr;
    check(database, sqlite3_prepare_v2(database.connection, statement.c_str(),
                                       static_cast<int>(statement.size()), &prepared, nullptr));
    return prepared;
}

void bindValue(Database& database, sqlite3_stmt* statement, int parameter, const ExportField& field,
               const FieldValue& value) {
    int result = SQLITE_OK;
    if (value.null) {
        result = sqlite3_bind_null(statement, parameter);
    } else if (field.type == FieldType::integer) {
        result = sqlite3_bind_int64(statement, parameter, value.number);
    } else if (field.type == FieldType::real) {
        result = sqlite3_bind_double(statement, parameter, static_cast<double>(value.number) / 10);
    } else {
        // The text stays where it is until the statement has run.
        result = sqlite3_bind_text(statement, parameter, value.text.data(),
                                   static_cast<int>(value.text.size()), SQLITE_STATIC);
    }
    check(database, result);
}

// The parameter of the field at index in the row at slot of a statement of several rows:
// a course-wide field has one parameter in every row, the others one per row.
constexpr int fieldParameter(std::size_t index, std::size_t slot) {
    const std::size_t row = courseWide(exportFields[index]) ? 0 : slot;
    return static_cast<int>(row * exportFields.size() + index + 1);
}

// Binds the course-wide fields, once: bindings stay from one row to the next.
void bindCourseFields(Database& database, sqlite3_stmt* statement, const ExportCourse& course) {
    for (std::size_t index = 0; index < exportFields.size(); ++index) {
        const ExportField& field = exportFields[index];
        if (courseWide(field)) {
            bindValue(database, statement, fieldParameter(index, 0), field,
                      fieldValue(field, course, ExportRound{}));
        }
    }
}

// Binds the round's fields that are not course-wide into the row at slot, each field's
// value read as its own line of code.
template <std::size_t... indices>
void bindRoundFields(Database& database, sqlite3_stmt* statement, std::size_t slot,
                     const ExportCourse& course, const ExportRound& round,
                     std::index_sequence<indices...> /*fields*/) {
    auto bindField = [&]<std::size_t index>() {
        constexpr const ExportField& field = exportFields[index];
        if constexpr (!courseWide(field)) {
            bindValue(database, statement, fieldParameter(index, slot), field,
                      fieldValue(field, course, round));
        }
    };
    (bindField.template operator()<indices>(), ...);
}

void step(Database& database, sqlite3_stmt* statement) {
    check(database, sqlite3_step(statement));
    check(database, sqlite3_reset(statement));
}

// INSERT INTO rounds VALUES (...), ... for rows rows, with the parameters of fieldParameter.
std::string insertRoundsStatement(std::size_t rows) {
    std::string statement = "INSERT INTO rounds VALUES ";
    for (std::size_t slot = 0; slot < rows; ++slot) {
        statement += slot == 0 ? "(" : ", (";
        for (std::size_t index = 0; index < exportFields.size(); ++index) {
            statement += index == 0 ? "?" : ", ?";
            statement += std::to_string(fieldParameter(index, slot));
        }
        statement += ")";
    }
    return statement;
}

// The column of rounds that holds the hole's value of the hole that n.hole names:
// CASE n.hole WHEN 1 THEN r.hole_1 ... END.
std::string holeColumnChoice(FieldSource source) {
    std::string choice = "CASE n.hole";
    for (const ExportField& field : exportFields) {
        if (field.source == source) {
            choice += " WHEN " + std::to_string(field.hole) + " THEN r.";
            choice += field.name;
        }
    }
    return choice + " END";
}

}  // namespace

std::string roundsTablesSchema() {
    std::string schema = "CREATE TABLE rounds (";
    for (const ExportField& field : exportFields) {
        if (field.source != FieldSource::roundId) {
            schema += ", ";
        }
        schema += field.name;
        schema += ' ';
        schema += sqlType(field.type);
        if (!field.nullable) {
            schema += " NOT NULL";
        }
    }
    schema += ");\n";
    // holes: each round's row joined with the numbers of the holes, the round's holes
    // coming one after the other in the order of the rounds.
    std::string holeNumbers;
    for (int h = 1; h <= holeCount; ++h) {
        holeNumbers += (h == 1 ? "(" : ", (") + std::to_string(h) + ")";
    }
    const std::string par = holeColumnChoice(FieldSource::par);
    const std::string strokes = holeColumnChoice(FieldSource::strokes);
    schema += "CREATE VIEW holes (round_id, hole, par, strokes, to_par) AS ";
    schema += "SELECT r.round_id, n.hole, " + par + ", " + strokes + ", " + strokes + " - " + par;
    schema += " FROM rounds AS r CROSS JOIN (SELECT column1 AS hole FROM (VALUES ";
    schema += holeNumbers + ")) AS n;\n";
    return schema;
}

std::string roundsIndexesSchema() {
    return "CREATE UNIQUE INDEX rounds_round_id ON rounds (round_id);\n"
           "CREATE INDEX rounds_player ON rounds (player);\n"
           "CREATE INDEX rounds_date ON rounds (date);\n";
}

std::string writeRoundsDatabase(CourseArchive& archive, const RoundFilter& filter,
                                const std::string& target, const std::string& name) {
    ExportCourse course;
    startExportCourse(course, archive);
    ExportWalk walk;
    startExportWalk(walk, archive, filter);

    Database database;
    beginReplacement(database.file, target);
    database.file.name = name;
    // The new file is ours and has a name of ours: SQLite opens it and never makes one.
    check(database, sqlite3_open_v2(replacementPath(database.file).c_str(), &database.connection,
                                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW |
                                        SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
                                    nullptr));
    // The file is ours alone and is thrown away on any failure, so it needs no journal and
    // no sync of SQLite's own; it is synced once, complete, before it takes the target's
    // place. Its pages are the largest SQLite has: the million rows of a big archive then
    // go to the file in a sixteenth of the writes, through fewer levels of its trees.
    runStatements(database,
                  "PRAGMA page_size = 65536; PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; "
                  "PRAGMA locking_mode = EXCLUSIVE; BEGIN; PRAGMA user_version = " +
                      std::to_string(roundsSchemaVersion) + ";\n" + roundsTablesSchema());
    database.insertRound = prepare(database, insertRoundsStatement(1));
    database.insertRounds = prepare(database, insertRoundsStatement(rowsPerStatement));
    bindCourseFields(database, database.insertRound, course);
    bindCourseFields(database, database.insertRounds, course);
    constexpr auto fields = std::make_index_sequence<exportFields.size()>();
    PendingRounds& pending = database.pending;
    while (const ExportRound* round = nextExportRound(walk)) {
        const ExportRound& kept = keepPendingRound(pending, *round);
        bindRoundFields(database, database.insertRounds, pending.count, course, kept, fields);
        if (++pending.count == rowsPerStatement) {
            step(database, database.insertRounds);
            pending.count = 0;
        }
    }
    for (std::size_t slot = 0; slot < pending.count; ++slot) {
        bindRoundFields(database, database.insertRound, 0, course, pending.rounds[slot], fields);
        step(database, database.insertRound);
    }
    runStatements(database, roundsIndexesSchema() + "COMMIT;");
    sqlite3_finalize(database.insertRound);
    sqlite3_finalize(database.insertRounds);
    database.insertRound = nullptr;
    database.insertRounds = nullptr;
    check(database, sqlite3_close(database.connection));
    database.connection = nullptr;
    // A journal that another program made beside the target meanwhile would be read with
    // the new database: it stays unwritten.
    if (std::string journal = otherDatabaseJournal(target, name); !journal.empty()) {
        abandonReplacement(database.file);
        return journal;
    }
    commitReplacement(database.file, true);
    return {};
}

// The database of rounds through SQLite's C interface: the schema made from the export's
// fields, two prepared statements bound for every round, the indexes after the rows.
#include "tarnwick/export/sqlite_rounds.h"

#include <sqlite3.h>

#include <cerrno>

#include "platform/program_stop.h"
#include "platform/replacement_file.h"
#include "tarnwick/export/database_file.h"
#include "tarnwick/export/export_fields.h"
#include "tarnwick/export/export_rounds.h"
#include "tarnwick/rounds/round_id.h"

namespace {

struct Database {
    ReplacementFile file;
    sqlite3* connection = nullptr;
    sqlite3_stmt* insertRound = nullptr;
    sqlite3_stmt* insertHoles = nullptr;
};

// The parameters of the holes statement: the round's id, then par and strokes of each hole
// (to_par is their difference, which SQLite works out).
constexpr int holeParameters = 2;
int parParameter(int hole) {
    return 2 + holeParameters * (hole - 1);
}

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
    sqlite3_finalize(database.insertHoles);
    sqlite3_close(database.connection);
    database.insertRound = nullptr;
    database.insertHoles = nullptr;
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

// Binds the fields of the list that are course-wide, or those that are not; bindings stay
// from one row to the next, so the course's are bound once.
void bindFields(Database& database, bool courseFields, const ExportCourse& course,
                const ExportRound& round) {
    for (std::size_t index = 0; index < exportFields.size(); ++index) {
        const ExportField& field = exportFields[index];
        if (courseWide(field) == courseFields) {
            bindValue(database, database.insertRound, static_cast<int>(index) + 1, field,
                      fieldValue(field, course, round));
        }
    }
}

void step(Database& database, sqlite3_stmt* statement) {
    check(database, sqlite3_step(statement));
    check(database, sqlite3_reset(statement));
}

void insertRound(Database& database, const ExportCourse& course, const ExportRound& round) {
    bindFields(database, false, course, round);
    step(database, database.insertRound);
    sqlite3_stmt* holes = database.insertHoles;
    const std::string_view id = round.id.view();
    check(database,
          sqlite3_bind_text(holes, 1, id.data(), static_cast<int>(id.size()), SQLITE_STATIC));
    const std::uint8_t* scores = recordedScores(round.record);
    for (int h = 1; h <= holeCount; ++h) {
        std::int32_t strokes = scores[h - 1];
        check(database, sqlite3_bind_int(holes, parParameter(h) + 1, strokes));
    }
    step(database, holes);
}

std::string insertRoundStatement() {
    std::string statement = "INSERT INTO rounds VALUES (";
    for (std::size_t index = 1; index <= exportFields.size(); ++index) {
        statement += index == 1 ? "?" : ", ?";
    }
    return statement + ")";
}

std::string insertHolesStatement() {
    // (?1, 1, ?2, ?3, ?3 - ?2), (?1, 2, ?4, ?5, ?5 - ?4), ...
    std::string statement = "INSERT INTO holes VALUES ";
    for (int h = 1; h <= holeCount; ++h) {
        std::string par = "?";
        par += std::to_string(parParameter(h));
        std::string strokes = "?";
        strokes += std::to_string(parParameter(h) + 1);
        statement += h == 1 ? "(?1, " : ", (?1, ";
        statement += std::to_string(h);
        statement += ", " + par;
        statement += ", " + strokes;
        statement += ", " + strokes;
        statement += " - " + par;
        statement += ")";
    }
    return statement;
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
        if (field.source == FieldSource::roundId) {
            schema += " PRIMARY KEY";
        }
    }
    schema +=
        ");\n"
        "CREATE TABLE holes (round_id TEXT NOT NULL REFERENCES rounds (round_id), "
        "hole INTEGER NOT NULL, par INTEGER NOT NULL, strokes INTEGER NOT NULL, "
        "to_par INTEGER NOT NULL);\n";
    return schema;
}

std::string roundsIndexesSchema() {
    return "CREATE INDEX rounds_player ON rounds (player);\n"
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
    database.insertRound = prepare(database, insertRoundStatement());
    database.insertHoles = prepare(database, insertHolesStatement());

    bindFields(database, true, course, ExportRound{});
    for (int h = 1; h <= holeCount; ++h) {
        check(database,
              sqlite3_bind_int(database.insertHoles, parParameter(h), course.pars.holes[h]));
    }
    while (const ExportRound* round = nextExportRound(walk)) {
        insertRound(database, course, *round);
    }
    runStatements(database, roundsIndexesSchema() + "COMMIT;");
    sqlite3_finalize(database.insertRound);
    sqlite3_finalize(database.insertHoles);
    database.insertRound = nullptr;
    database.insertHoles = nullptr;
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

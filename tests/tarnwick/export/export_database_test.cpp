// tarnwick export --format sqlite: the database read back with SQLite itself holds every
// column of the CSV with its SQL type, a row of holes per hole, the schema's version and
// indexes, and answers the manual's queries; every name goes into SQL unquoted. The file is
// refused where a database cannot go, replaces the file (or a link's target) whole, and
// every failure (a torn archive, a read-only directory, a size limit, a sync the device
// refuses) leaves the old file as it was and nothing beside it.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <map>

#include "platform/program_stop.h"
#include "tarnwick/export/database_file.h"
#include "tarnwick/export/sqlite_rounds.h"
#include "tests/support/command_run.h"
#include "tests/support/csv_reader.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/program_faults.h"
#include "tests/support/sync_failure.h"
#include "tests/support/tarnwick_runs.h"
#include "tests/support/test_platform.h"

namespace {

using Lines = std::vector<std::string>;

// A database opened for reading, closed when it goes.
struct ReadDatabase {
    sqlite3* connection = nullptr;
    explicit ReadDatabase(const std::string& path) {
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
    }
    ~ReadDatabase() { sqlite3_close(connection); }
    ReadDatabase(const ReadDatabase&) = delete;
    ReadDatabase& operator=(const ReadDatabase&) = delete;
};

// One value of a result row: its SQL type and its text.
struct SqlValue {
    int type = SQLITE_NULL;
    std::string text;
    bool operator==(const SqlValue&) const = default;
};

using SqlRow = std::map<std::string, SqlValue>;

std::vector<SqlRow> query(const ReadDatabase& database, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(database.connection, sql.c_str(), -1, &statement, nullptr),
              SQLITE_OK)
        << sql << ": " << sqlite3_errmsg(database.connection);
    std::vector<SqlRow> rows;
    while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
        SqlRow row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            SqlValue value;
            value.type = sqlite3_column_type(statement, i);
            if (value.type != SQLITE_NULL) {
                value.text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            }
            row[sqlite3_column_name(statement, i)] = value;
        }
        rows.push_back(row);
    }
    sqlite3_finalize(statement);
    return rows;
}

Bytes awkwardArchive() {
    StoredRound accented{"J\x82R\x93ME\xB0", 13, 0, 1979, 3, 1, 2, 3, 637, 21, 255, allHoles(0)};
    StoredRound quoted;
    quoted.name = "O,\"Neil\"";
    std::vector<StoredRound> rounds = hillRounds();
    rounds.push_back(accented);
    rounds.push_back(quoted);
    rounds.push_back(rounds[0]);
    return recordsFileBytes("Caf\x82, \"Links\"", standardPars(), rounds);
}

const Lines textColumns = {"round_id", "course", "course_title",     "date",        "player", "tee",
                           "gender",   "skill",  "course_condition", "wind_compass"};

// The rounds and holes of the database are the rows of the CSV of the same rounds: every
// column with its SQL type, and a row of holes for each hole of every round, in the order
// of the rounds.
void expectTheRowsOfTheCsv(const ReadDatabase& database, const std::vector<CsvRecord>& csv) {
    std::vector<SqlRow> rows = query(database, "SELECT * FROM rounds ORDER BY number");
    ASSERT_EQ(rows.size(), csv.size() - 1);
    const CsvRecord& names = csv.front();
    for (std::size_t row = 1; row < csv.size(); ++row) {
        ASSERT_EQ(rows[row - 1].size(), names.size());
        for (std::size_t column = 0; column < names.size(); ++column) {
            const std::string& name = names[column];
            SCOPED_TRACE(name + " of round " + std::to_string(row));
            const SqlValue& value = rows[row - 1].at(name);
            const std::string& field = csv[row][column];
            int type = std::find(textColumns.begin(), textColumns.end(), name) != textColumns.end()
                           ? SQLITE_TEXT
                       : name == "wind_degrees" ? SQLITE_FLOAT
                                                : SQLITE_INTEGER;
            if (field.empty() && type != SQLITE_TEXT) {
                EXPECT_EQ(value.type, SQLITE_NULL);
            } else if (field.empty() && value.type == SQLITE_NULL) {
                EXPECT_NE(name, "player");  // a word or date that has no value
            } else {
                EXPECT_EQ(value.type, type);
                // SQLite writes a real with as many digits as it needs: 270.0, 248.4.
                EXPECT_EQ(value.text, field);
            }
        }
    }

    std::vector<SqlRow> holes =
        query(database, "SELECT round_id, hole, par, strokes, to_par FROM holes");
    ASSERT_EQ(holes.size(), 18 * (csv.size() - 1));
    for (std::size_t i = 0; i < holes.size(); ++i) {
        const CsvRecord& round = csv[1 + i / 18];
        int hole = static_cast<int>(i % 18) + 1;
        SCOPED_TRACE(round[0] + " hole " + std::to_string(hole));
        const auto h = static_cast<std::size_t>(hole);
        int strokes = std::stoi(round[22 + h]);  // hole_1 is the 24th column
        int par = std::stoi(round[43 + h]);      // par_1 the 45th
        EXPECT_EQ(holes[i].at("round_id"), (SqlValue{SQLITE_TEXT, round[0]}));
        EXPECT_EQ(holes[i].at("hole"), (SqlValue{SQLITE_INTEGER, std::to_string(hole)}));
        EXPECT_EQ(holes[i].at("par"), (SqlValue{SQLITE_INTEGER, std::to_string(par)}));
        EXPECT_EQ(holes[i].at("strokes"), (SqlValue{SQLITE_INTEGER, std::to_string(strokes)}));
        EXPECT_EQ(holes[i].at("to_par"), (SqlValue{SQLITE_INTEGER, std::to_string(strokes - par)}));
    }
}

TEST(ExportDatabase, HoldsEveryColumnOfTheCsvWithItsType) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", awkwardArchive());
    std::vector<CsvRecord> csv = readCsv(runTarnwick({"export", "HILL"}, dir).standardOutput);
    CommandRun run = runTarnwick({"export", "HILL", "--format", "sqlite", "-o", "hill.db"}, dir);
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_EQ(directoryEntries("."), (Lines{"HILL.REC", "hill.db"}));
    expectTheRowsOfTheCsv(ReadDatabase("hill.db"), csv);
}

// 150 rounds, each unlike its neighbours; EDGE plays rounds 60 to 70 alone, across the end
// of the first 64 records, which the export reads together.
Bytes longArchive() {
    std::vector<StoredRound> rounds;
    const Lines names = {"ANN", "BOB", "CORA"};
    for (int i = 0; i < 150; ++i) {
        StoredRound round = storedRoundOf(
            i >= 59 && i < 70 ? "EDGE" : names[i % 3], static_cast<std::uint16_t>(1990 + i % 7),
            static_cast<std::uint8_t>(1 + i % 12), static_cast<std::uint8_t>(1 + i % 28));
        round.windDirection = static_cast<std::uint16_t>(i * 7 % 640);
        round.pin = static_cast<std::uint8_t>(i % 4);
        for (std::size_t h = 0; h < round.scores.size(); ++h) {
            round.scores[h] = static_cast<std::uint8_t>(2 + (i + h) % 6);
        }
        rounds.push_back(round);
    }
    return recordsFileBytes("Long Links", standardPars(), rounds);
}

TEST(ExportDatabase, HoldsTheChosenRoundsOfALongArchiveAsTheCsvDoes) {
    ScratchDir dir;
    writeWholeFile("LONG.REC", longArchive());
    // All of them; a player's, who fills no statement of several rows; the last rounds,
    // which end with a few that fill none either.
    for (const Lines& choice : {Lines{}, Lines{"-p", "edge"}, Lines{"--last", "101"}}) {
        std::string shown;
        for (const std::string& option : choice) {
            shown += " " + option;
        }
        SCOPED_TRACE("export" + shown);
        Lines csvRun = {"export", "LONG"};
        csvRun.insert(csvRun.end(), choice.begin(), choice.end());
        Lines databaseRun = csvRun;
        databaseRun.insert(databaseRun.end(), {"-o", "long.db"});
        std::vector<CsvRecord> csv = readCsv(runTarnwick(csvRun, dir).standardOutput);
        ASSERT_GT(csv.size(), 1u);
        CommandRun run = runTarnwick(databaseRun, dir);
        ASSERT_EQ(run.exitStatus, 0) << run.standardError;
        expectTheRowsOfTheCsv(ReadDatabase("long.db"), csv);
    }
}

std::string rowText(const SqlRow& row, const Lines& columns) {
    std::string text;
    for (const std::string& column : columns) {
        text += (text.empty() ? "" : " ") + row.at(column).text;
    }
    return text;
}

TEST(ExportDatabase, NamesItsSchemaVersionKeyAndIndexes) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive());
    ASSERT_EQ(runTarnwick({"export", "HILL", "--format", "sqlite", "-o", "h.db"}, dir).exitStatus,
              0);
    ReadDatabase database("h.db");
    EXPECT_EQ(query(database, "PRAGMA user_version").at(0).at("user_version").text, "3");
    // rounds is the one table; holes a view of it, whose rows of a round are found through
    // the round id's index.
    std::vector<SqlRow> objects =
        query(database,
              "SELECT type, name FROM sqlite_schema WHERE type IN ('table', 'view') "
              "ORDER BY name");
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(rowText(objects[0], {"type", "name"}), "view holes");
    EXPECT_EQ(rowText(objects[1], {"type", "name"}), "table rounds");
    std::vector<SqlRow> holesPlan =
        query(database, "EXPLAIN QUERY PLAN SELECT * FROM holes WHERE round_id = '19930704abcde'");
    ASSERT_FALSE(holesPlan.empty());
    EXPECT_TRUE(std::any_of(holesPlan.begin(), holesPlan.end(), [](const SqlRow& row) {
        return row.at("detail").text.find("rounds_round_id") != std::string::npos;
    }));
    // The round id is the key through a unique index made after the rows, not a primary key
    // kept in order while they go in.
    EXPECT_TRUE(
        query(database, "SELECT name FROM pragma_table_info('rounds') WHERE pk > 0").empty());
    std::vector<SqlRow> indexes = query(
        database,
        "SELECT il.name AS i, ii.name AS c, il.\"unique\" AS u FROM pragma_index_list('rounds') "
        "AS il, pragma_index_info(il.name) AS ii WHERE il.origin = 'c' ORDER BY il.name");
    ASSERT_EQ(indexes.size(), 3u);
    EXPECT_EQ(rowText(indexes[0], {"i", "c", "u"}), "rounds_date date 0");
    EXPECT_EQ(rowText(indexes[1], {"i", "c", "u"}), "rounds_player player 0");
    EXPECT_EQ(rowText(indexes[2], {"i", "c", "u"}), "rounds_round_id round_id 1");
    // Identical ids cannot be stored twice, and the plan of a player's rounds uses the index.
    std::vector<SqlRow> plan =
        query(database, "EXPLAIN QUERY PLAN SELECT * FROM rounds WHERE player = 'JOE'");
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_NE(plan[0].at("detail").text.find("rounds_player"), std::string::npos);
}

// The two example queries of the manual page, as it shows them.
std::vector<std::string> manualPageQueries() {
    std::string page = readWholeText(std::string(TARNWICK_SOURCE_DIR) + "/docs/man/tarnwick.1");
    std::size_t start = page.find(".nf\n", page.find("A player's ten best rounds"));
    std::string block = page.substr(start + 4, page.find(".fi\n", start) - start - 4);
    for (std::size_t at; (at = block.find("\\-")) != std::string::npos;) {
        block.erase(at, 1);
    }
    std::vector<std::string> queries;
    for (std::size_t from = 0, end; (end = block.find(';', from)) != std::string::npos;
         from = end + 1) {
        queries.push_back(block.substr(from, end - from));
    }
    return queries;
}

TEST(ExportDatabase, AnswersTheQueriesOfTheManualPage) {
    // min(total) is a number, not a text: 76 comes before 102.
    std::vector<StoredRound> rounds = hillRounds();
    StoredRound cora{"CORA", 5, 2, 1993, 1, 0, 1, 1, 100, 5, 1, allHoles(4)};
    cora.scores[0] = 34;  // 102 strokes
    StoredRound best = cora;
    best.scores = allHoles(4);
    best.scores[17] = 8;  // 76 strokes
    best.year = 1994;
    rounds.push_back(cora);
    rounds.push_back(best);
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive(rounds));
    ASSERT_EQ(runTarnwick({"export", "HILL", "--format", "sqlite", "-o", "h.db"}, dir).exitStatus,
              0);
    ReadDatabase database("h.db");
    std::vector<std::string> queries = manualPageQueries();
    ASSERT_EQ(queries.size(), 2u);

    std::vector<SqlRow> bestRounds = query(database, queries[0]);
    ASSERT_EQ(bestRounds.size(), 2u);
    EXPECT_EQ(rowText(bestRounds[0], {"date", "total", "to_par"}), "1994-05-02 76 4");
    EXPECT_EQ(rowText(bestRounds[1], {"date", "total", "to_par"}), "1993-05-02 102 30");

    // ANN's round of 1992, JOE's and CORA's first of 1993, CORA's best of 1994 and BOB's of
    // 1999: 18 averages a year.
    std::vector<SqlRow> averages = query(database, queries[1]);
    ASSERT_EQ(averages.size(), 4u * 18);
    Lines columns = {"year", "hole", "strokes"};
    EXPECT_EQ(rowText(averages[0], columns), "1992 1 5.0");
    EXPECT_EQ(rowText(averages[18], columns), "1993 1 19.0");  // JOE's 4 and CORA's 34
    EXPECT_EQ(rowText(averages[35], columns), "1993 18 4.0");
    EXPECT_EQ(rowText(averages[36 + 17], columns), "1994 18 8.0");
    EXPECT_EQ(rowText(averages[71], columns), "1999 18 3.0");
}

TEST(ExportDatabase, EveryColumnNameGoesIntoSqlUnquoted) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive());
    CommandRun csv = runTarnwick({"export", "HILL"}, dir);
    ASSERT_EQ(runTarnwick({"export", "HILL", "--format", "sqlite", "-o", "h.db"}, dir).exitStatus,
              0);
    std::vector<CsvRecord> records = readCsv(csv.standardOutput);
    std::string columns;
    for (const std::string& name : records.front()) {
        EXPECT_EQ(sqlite3_keyword_check(name.data(), static_cast<int>(name.size())), 0) << name;
        columns += (columns.empty() ? "" : ", ") + name;
    }
    for (const char* name : {"hole", "par", "strokes", "to_par"}) {
        EXPECT_EQ(sqlite3_keyword_check(name, static_cast<int>(std::strlen(name))), 0) << name;
    }
    ReadDatabase database("h.db");
    EXPECT_EQ(query(database, "SELECT " + columns + " FROM rounds").size(), 3u);
    EXPECT_EQ(query(database, "SELECT round_id, hole, par, strokes, to_par FROM holes").size(),
              54u);
}

TEST(ExportDatabase, IsRefusedWhereADatabaseCannotGo) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive());
    std::filesystem::create_directory("folder");
    std::filesystem::create_symlink("HILL.REC", "archive.db");
    ASSERT_EQ(mkfifo("pipe.db", 0644), 0);
    struct Case {
        std::vector<std::string> output;
        std::string message;
    };
    const std::string stream = "a database is a file, not a stream: name it with -o FILE";
    const Case cases[] = {
        {{}, stream},
        {{"-o", "-"}, stream},
        {{"-o", "HILL.REC"},
         "HILL.REC is a name of the game's or the archive's files; choose another"},
        {{"-o", "hill.res"},
         "hill.res is a name of the game's or the archive's files; choose another"},
        {{"-o", "archive.db"},
         "archive.db leads to HILL.REC, a name of the game's or the archive's files; choose "
         "another"},
        {{"-o", "pipe.db"}, "pipe.db is a FIFO, not a regular file"},
    };
    Bytes archive = readWholeFile("HILL.REC");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> arguments = {"export", "HILL", "--format", "sqlite"};
        arguments.insert(arguments.end(), c.output.begin(), c.output.end());
        CommandRun run = runTarnwick(arguments, dir);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.standardOutput, "");
        EXPECT_EQ(run.standardError, "tarnwick: export: " + c.message + "\n");
        EXPECT_EQ(readWholeFile("HILL.REC"), archive);
        EXPECT_EQ(directoryEntries("."), (Lines{"HILL.REC", "archive.db", "folder", "pipe.db"}));
    }
    // A directory stops with its error, as for every output.
    CommandRun run = runTarnwick({"export", "HILL", "--format", "sqlite", "-o", "folder"}, dir);
    EXPECT_EQ(run.exitStatus, EISDIR);
    EXPECT_EQ(run.standardError, "tarnwick: error 21 creating folder: Is a directory\n");
    EXPECT_TRUE(std::filesystem::is_empty("folder"));
    EXPECT_EQ(directoryEntries("."), (Lines{"HILL.REC", "archive.db", "folder", "pipe.db"}));
}

TEST(ExportDatabase, ReplacesTheFileWholeKeepingItsModeAndALinksTarget) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive());
    std::filesystem::create_directory("data");
    writeWholeFile("data/rounds.db", std::string(50000, 'x'));
    chmod("data/rounds.db", 0640);
    std::filesystem::create_symlink("data/rounds.db", "latest.db");

    for (const char* name : {"data/rounds.db", "latest.db"}) {
        SCOPED_TRACE(name);
        CommandRun run = runTarnwick({"export", "HILL", "--format", "sqlite", "-o", name}, dir);
        ASSERT_EQ(run.exitStatus, 0) << run.standardError;
        EXPECT_TRUE(std::filesystem::is_symlink("latest.db"));
        struct stat status {};
        ASSERT_EQ(stat("data/rounds.db", &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0640u);
        ReadDatabase database("data/rounds.db");
        EXPECT_EQ(query(database, "SELECT count(*) AS n FROM rounds").at(0).at("n").text, "3");
        EXPECT_EQ(directoryEntries("."), (Lines{"HILL.REC", "data", "latest.db"}));
        EXPECT_EQ(directoryEntries("data"), (Lines{"rounds.db"}));
    }
}

TEST(ExportDatabase, AFailureLeavesTheOldFileAsItWasAndNothingBeside) {
    enum class Fault { tornArchive, readOnlyDirectory, fileSizeLimit };
    struct Case {
        Fault fault;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {Fault::tornArchive, 200,
         "tarnwick: error 200 reading golf/HILL.REC: incomplete round record at offset 114 (36 "
         "of 37 bytes); to cut it off, run tarnwick repair golf/HILL\n"},
        {Fault::readOnlyDirectory, EACCES,
         "tarnwick: error 13 creating golf/hill.db: Permission denied\n"},
        {Fault::fileSizeLimit, EFBIG, "tarnwick: error 27 writing golf/hill.db: File too large\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ScratchDir dir;
        std::filesystem::create_directory("golf");
        Bytes archive = c.fault == Fault::tornArchive ? cutShort(hillArchive(), 1) : hillArchive();
        writeWholeFile("golf/HILL.REC", archive);
        writeWholeFile("golf/hill.db", std::string("the last export"));
        if (c.fault == Fault::readOnlyDirectory) {
            chmod("golf", 0555);
        }
        std::vector<std::string> arguments = {"export", "golf/HILL", "--format",
                                              "sqlite", "-o",        "golf/hill.db"};
        CommandRun run;
        if (c.fault == Fault::fileSizeLimit) {
            FileSizeLimit limit(4096);  // less than one page of the database
            run = runTarnwick(arguments, dir);
        } else {
            run = runTarnwick(arguments, dir);
        }
        chmod("golf", 0755);
        EXPECT_EQ(run.exitStatus, c.exitCode);
        EXPECT_EQ(run.standardError, c.message);
        EXPECT_EQ(readWholeText("golf/hill.db"), "the last export");
        EXPECT_EQ(readWholeFile("golf/HILL.REC"), archive);
        EXPECT_EQ(directoryEntries("golf"), (Lines{"HILL.REC", "hill.db"}));
    }
}

// The database write in this process, as export makes it.
void writeDatabase(const std::string& name) {
    std::string target;
    ASSERT_EQ(databaseTarget(name, "HILL", target), "");
    CourseArchive archive;
    ASSERT_EQ(openCourseArchive(archive, "HILL", ArchiveAccess::reading), "");
    EXPECT_EQ(writeRoundsDatabase(archive, RoundFilter{}, target, name), "");
    closeCourseArchive(archive);
}

TEST(ExportDatabase, ASyncTheDeviceRefusesLeavesTheOldFileWhole) {
    ScratchDir dir;
    setProgramName("tarnwick");
    writeWholeFile("HILL.REC", hillArchive());
    writeWholeFile("hill.db", std::string("the last export"));
    ProgramStopped stop;
    {
        SyncFailure failure(EIO);
        stop = stopOf([] { writeDatabase("hill.db"); });
    }
    EXPECT_EQ(stop.code, EIO);
    EXPECT_EQ(stop.message, "tarnwick: error 5 writing hill.db: Input/output error");
    EXPECT_EQ(readWholeText("hill.db"), "the last export");
    EXPECT_EQ(directoryEntries("."), (Lines{"HILL.REC", "hill.db"}));

    writeDatabase("hill.db");
    ReadDatabase database("hill.db");
    EXPECT_EQ(query(database, "SELECT count(*) AS n FROM holes").at(0).at("n").text, "54");
}

// What runs killed outright left beside the file goes: the new files of ours of runs
// that have ended. A run still going keeps its own, and so does what is not a regular file
// of ours (a directory, here one that an earlier version of the export made).
TEST(ExportDatabase, RemovesWhatKilledRunsLeftBesideTheFileAndNothingElse) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive());
    const std::string killed = ".hill.db.new-" + std::to_string(endedProcess()) + "-a1B2c3";
    const std::string running = ".hill.db.new-" + std::to_string(getppid()) + "-d4E5f6";
    const std::string earlier = ".hill.db.new-" + std::to_string(endedProcess()) + "-g7H8i9";
    for (const std::string& left : {killed, running}) {
        writeWholeFile(left, std::string("half a database"));
    }
    std::filesystem::create_directory(earlier);
    writeWholeFile(earlier + "/rounds.db", std::string("half a database"));
    writeWholeFile(".hill.db.new-notes", std::string("someone else's"));
    writeDatabase("hill.db");
    Lines kept = {running, earlier, ".hill.db.new-notes", "HILL.REC", "hill.db"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(directoryEntries("."), kept);
}

// --- Another database's journal, and signals ------------------------------------------

void runSql(sqlite3* connection, const std::string& sql) {
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << sql << ": " << (error != nullptr ? error : "");
    sqlite3_free(error);
}

sqlite3* openWritable(const std::string& path) {
    sqlite3* connection = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &connection), SQLITE_OK);
    return connection;
}

// A program's database at hill.db with a journal beside it: its write-ahead log while it
// has the database open (live), or what it left when it ended without closing it (a WAL,
// or a rollback journal in the middle of a transaction).
enum class OtherWriter { liveWal, crashedWal, crashedRollback };

sqlite3* layOtherDatabase(OtherWriter writer) {
    if (writer == OtherWriter::liveWal) {
        sqlite3* connection = openWritable("hill.db");
        runSql(connection,
               "PRAGMA journal_mode = WAL; CREATE TABLE notes (text);"
               "INSERT INTO notes VALUES ('kept');");
        return connection;
    }
    pid_t child = fork();
    if (child == 0) {
        sqlite3* connection = openWritable("hill.db");
        if (writer == OtherWriter::crashedWal) {
            runSql(connection,
                   "PRAGMA journal_mode = WAL; CREATE TABLE notes (text);"
                   "INSERT INTO notes VALUES ('kept');");
        } else {
            runSql(connection,
                   "CREATE TABLE notes (text); INSERT INTO notes VALUES ('kept');"
                   "PRAGMA cache_size = 1; BEGIN;");
            for (int row = 0; row < 2000; ++row) {
                runSql(connection, "INSERT INTO notes VALUES (hex(randomblob(200)));");
            }
        }
        _exit(0);  // no close: the journal stays as a crash leaves it
    }
    int status = 0;
    waitpid(child, &status, 0);
    return nullptr;
}

// A new database is never put beside another one's journal, which a reader would apply
// to it: the export is refused in one line with 1 and the other database stays as it was,
// with its program's rows, whether that program is still writing or ended in the middle.
TEST(ExportDatabase, ANewDatabaseIsNeverPutBesideAnotherDatabasesJournal) {
    for (OtherWriter writer :
         {OtherWriter::liveWal, OtherWriter::crashedWal, OtherWriter::crashedRollback}) {
        SCOPED_TRACE(static_cast<int>(writer));
        ScratchDir dir;
        writeWholeFile("HILL.REC", hillArchive());
        sqlite3* live = layOtherDatabase(writer);
        const std::string journal = writer == OtherWriter::crashedRollback ? "-journal" : "-wal";
        ASSERT_TRUE(std::filesystem::exists("hill.db" + journal));
        const DirectoryContents before = directoryContents(".");

        CommandRun run =
            runTarnwick({"export", "HILL", "--format", "sqlite", "-o", "hill.db"}, dir);

        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.standardError,
                  "tarnwick: export: hill.db" + journal +
                      " is the journal of the database hill.db, which a program has open or "
                      "left unfinished; close that program, or open hill.db once with sqlite3 "
                      "to settle it, and export again\n");
        EXPECT_TRUE(directoryContents(".") == before) << "nothing is written or left beside";
        sqlite3_close(live);
        // Opened for writing, so that a crashed transaction is rolled back first.
        sqlite3* other = openWritable("hill.db");
        std::string note;
        sqlite3_exec(
            other, "SELECT text FROM notes LIMIT 1",
            [](void* text, int, char** values, char**) {
                *static_cast<std::string*>(text) = values[0];
                return 0;
            },
            &note, nullptr);
        sqlite3_close(other);
        EXPECT_EQ(note, "kept");
    }
}

// A journal that appears while the database is made (a program opens the old one in WAL
// mode meanwhile) is found before the new database takes the name: it is dropped.
TEST(ExportDatabase, AJournalThatAppearsMeanwhileDropsTheNewDatabase) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive());
    writeWholeFile("hill.db", std::string("the last export"));
    std::string target;
    ASSERT_EQ(databaseTarget("hill.db", "HILL", target), "");
    writeWholeFile("hill.db-wal", Bytes{});
    CourseArchive archive;
    ASSERT_EQ(openCourseArchive(archive, "HILL", ArchiveAccess::reading), "");
    EXPECT_NE(writeRoundsDatabase(archive, RoundFilter{}, target, "hill.db"), "");
    closeCourseArchive(archive);
    EXPECT_EQ(readWholeText("hill.db"), "the last export");
    EXPECT_EQ(directoryEntries("."), (Lines{"HILL.REC", "hill.db", "hill.db-wal"}));
}

// The directory is synced after the rename, so that the new name is on the device too; a
// directory sync that the device refuses is an error of the run.
TEST(ExportDatabase, TheDirectorySyncAfterTheRenameIsMadeAndItsFailureReported) {
    ScratchDir dir;
    setProgramName("tarnwick");
    writeWholeFile("HILL.REC", hillArchive());
    ProgramStopped stop;
    {
        SyncFailure failure(EIO, 2);  // the file's sync, then the directory's
        stop = stopOf([] { writeDatabase("hill.db"); });
        EXPECT_EQ(failure.calls, 2);
    }
    EXPECT_EQ(stop.code, EIO);
    ReadDatabase database("hill.db");
    EXPECT_EQ(query(database, "SELECT count(*) AS n FROM holes").at(0).at("n").text, "54");
    EXPECT_EQ(directoryEntries("."), (Lines{"HILL.REC", "hill.db"}));
}

// A run ended by a signal that can be caught (SIGTERM, SIGINT, SIGHUP) while it writes
// leaves no file of ours: the output is the old file; also where the file system has no
// unnamed files, so that every new file has a name of ours from the start.
TEST(ExportDatabase, ARunEndedByASignalLeavesNothingOfOursBeside) {
    ScratchDir dir;
    CommandRun made = runCommand(std::string(TARNWICK_TOOLS_DIR) + "/make_records",
                                 {"HILL.REC", "200000"}, dir.path.string());
    ASSERT_EQ(made.exitStatus, 0) << made.standardError;
    struct Case {
        std::string format;
        std::string faults;  // of the test build
    };
    const Case cases[] = {{"sqlite", ""}, {"csv", "tmpfile=95"}, {"json", "tmpfile=95"}};
    for (const Case& c : cases) {
        for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(c.format + " " + strsignal(signalNumber));
            writeWholeFile("out", std::string("the last export"));
            ProgramFaults faults(c.faults);
            CommandProcess process = startCommand(
                simulatedClockProgramPath("tarnwick"),
                {"export", "HILL", "--format", c.format, "-o", "out"}, dir.path.string());
            // Ended once the new file has its name of ours.
            bool named = false;
            for (int wait = 0; wait < 5000 && !named; ++wait) {
                for (const std::string& entry : directoryEntries(".")) {
                    named = named || entry.starts_with(".out.new-");
                }
                if (!named) {
                    usleep(1000);
                }
            }
            ASSERT_TRUE(named);
            kill(process.pid, signalNumber);
            CommandRun run = finishCommand(process);
            EXPECT_EQ(run.exitStatus, 128 + signalNumber) << run.standardError;
            EXPECT_EQ(readWholeText("out"), "the last export");
            EXPECT_EQ(directoryEntries("."), (Lines{"HILL.REC", "out"}));
        }
    }
}

}  // namespace

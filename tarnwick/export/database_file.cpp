// Where the export's database goes, and the journals of another database beside it.
#include "tarnwick/export/database_file.h"

#include "platform/dir_search.h"
#include "tarnwick/output/output_file.h"

std::string databaseTarget(const std::string& name, const std::string& course,
                           std::string& target) {
    if (name.empty() || name == "-") {
        return "a database is a file, not a stream: name it with -o FILE";
    }
    OutputFile output;
    if (std::string why = openOutputFile(output, name, course, OutputKind::regularFileOnly);
        !why.empty()) {
        return why;
    }
    target = output.target;
    return otherDatabaseJournal(target, name);
}

std::string otherDatabaseJournal(const std::string& target, const std::string& name) {
    // A write-ahead log of any size: a reader opens it whatever the database's header says.
    // A rollback journal only when it holds something: SQLite leaves an empty one (and
    // ignores it) in its TRUNCATE mode.
    std::string journal;
    if (entrySize(target + "-wal")) {
        journal = "-wal";
    } else if (entrySize(target + "-journal").value_or(0) > 0) {
        journal = "-journal";
    } else {
        return {};
    }
    return name + journal + " is the journal of the database " + name +
           ", which a program has open or left unfinished; close that program, or open " + name +
           " once with sqlite3 to settle it, and export again";
}

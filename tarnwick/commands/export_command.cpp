// The export subcommand.
#include "tarnwick/commands/export_command.h"

#include <CLI/CLI.hpp>

#include "common/letter_case.h"
#include "platform/block_writer.h"
#include "tarnwick/archive/course_archive.h"
#include "tarnwick/commands/command_line.h"
#include "tarnwick/export/csv_rounds.h"
#include "tarnwick/export/database_file.h"
#include "tarnwick/export/export_batches.h"
#include "tarnwick/export/export_rounds.h"
#include "tarnwick/export/json_rounds.h"
#include "tarnwick/export/sqlite_rounds.h"
#include "tarnwick/output/data_format.h"
#include "tarnwick/output/diagnostics.h"
#include "tarnwick/output/output_file.h"
#include "tarnwick/output/row_text.h"

namespace {

// The extensions of -o that choose the format when --format is not given.
constexpr std::pair<std::string_view, DataFormat> formatExtensions[] = {
    {".csv", DataFormat::csv},
    {".json", DataFormat::json},
    {".db", DataFormat::sqlite},
    {".sqlite", DataFormat::sqlite},
    {".sqlite3", DataFormat::sqlite}};

// The format that the output's extension names, in any letter case; the extension as
// typed when it is one of those, else empty.
std::string_view extensionFormat(std::string_view output, DataFormat& format) {
    for (const auto& [extension, named] : formatExtensions) {
        // Both sides are upper-cased, so rounds.DB matches .db. No listed extension is the ending
        // of another, so the order of the table does not change the result.
        if (upperCase(output).ends_with(upperCase(extension))) {
            format = named;
            // The view points into output's own characters, so a refusal can quote the extension
            // as typed, and output has to outlive it.
            return output.substr(output.size() - extension.size());
        }
    }
    // With no match, format keeps the value the caller gave it, which is how CSV becomes the
    // fallback.
    return {};
}

// The format of the export: --format's, else the one the extension of -o names, else CSV.
// Returns an empty text, or the refusal of a --format that is none or that disagrees with
// a known extension.
std::string chooseExportFormat(const ExportOptions& options, DataFormat& format) {
    DataFormat named = DataFormat::csv;
    const std::string_view extension = extensionFormat(options.output, named);
    // named is CSV unless the extension changed it, so -o rounds.json without --format gives JSON,
    // and neither option gives CSV.
    if (options.format.empty()) {
        format = named;
        return {};
    }
    if (std::string problem = parseDataFormat(
            options.format, {DataFormat::csv, DataFormat::json, DataFormat::sqlite}, format);
        !problem.empty()) {
        return problem;
    }
    // Only a known extension can disagree: --format csv with -o rounds.json is refused, while
    // rounds.txt takes any of the three formats.
    if (!extension.empty() && named != format) {
        return "--format " + options.format + " and -o " + options.output +
               " disagree: " + std::string(extension) + " is written as " +
               std::string(dataFormatName(named));
    }
    return {};
}

// The rounds of the archive that the filter chooses, as CSV or JSON, into the output.
void writeTextRounds(DataFormat format, CourseArchive& archive, const RoundFilter& filter,
                     OutputFile& output) {
    // The batches are started with the course and the CSV state, so both are set up first, for
    // JSON too, and stay in scope until the last text is written.
    ExportCourse course;
    startExportCourse(course, archive);
    CsvRounds csv;
    startCsvRounds(csv, course);
    const bool json = format == DataFormat::json;
    ExportBatches batches;
    startExportBatches(batches, format, archive, filter, course, csv);
    // The head goes out before the first batch, whether or not a round is chosen, so an empty
    // choice still gives a CSV header row, or a JSON head and tail.
    writeOutputFile(output, json ? jsonHead(course) : csvHeaderRow());
    std::string_view rows;
    while (nextExportText(batches, rows)) {
        // What the write returns is handed back to the batches before the next text is asked for,
        // so the two calls have to stay paired and in this order.
        handedExportText(batches, writeOutputFileBlock(output, rows));
    }
    if (json) {
        writeOutputFile(output, jsonTail());
    }
}

// The chosen rounds as a database in the file named with -o.
int exportDatabase(const ExportOptions& options, const RoundFilter& filter) {
    std::string target;
    // The target is settled before the archive is opened, so an -o that cannot be used is refused
    // first.
    if (std::string problem = databaseTarget(options.output, options.course, target);
        !problem.empty()) {
        return refuseCommand("export: " + problem);
    }
    CourseArchive archive;
    if (std::string refused = openCourseArchive(archive, options.course, ArchiveAccess::reading);
        !refused.empty()) {
        return refuseCommand(refused);
    }
    stopUnlessArchiveIsWhole(archive);
    std::string dropped = writeRoundsDatabase(archive, filter, target, options.output);
    // The archive is closed before the outcome is looked at, so a failed write closes it as well.
    // An empty text means the database was written.
    closeCourseArchive(archive);
    return dropped.empty() ? 0 : refuseCommand("export: " + dropped);
}

}  // namespace

// CLI11 keeps references to the fields of options and fills them while parsing, so options has to
// live until the command has run.
void addExportOptions(CLI::App& command, ExportOptions& options) {
    command.footer(
        "Every round with its id, the course, every stored field and the derived ones (date, "
        "words for the codes, bearing, compass name and band of the wind, the nines, total, "
        "pars, score against par), as CSV (RFC 4180, a header row), as one JSON document with "
        "the course-wide fields once, or as an SQLite database of rounds and holes (--format "
        "sqlite or -o FILE.db, into the file named with -o); UTF-8, the game's text read as "
        "code page 437. The options that choose rounds keep each round's number and id. An "
        "archive that is not whole is refused before anything is written.");
    addCourseArgument(command, options.course);
    // The completion reads the type name too and offers its words; a format added here also has to
    // be added to the list in chooseExportFormat.
    command
        .add_option("--format", options.format,
                    "csv, json or sqlite, in any letter case; without it the extension of -o "
                    "chooses (.csv, .json, .db, .sqlite, .sqlite3), else csv")
        ->type_name("csv|json|sqlite");
    addRoundFilterOptions(command, options.rounds);
    command
        .add_option("-o,--output", options.output,
                    "Write to FILE (a file replaced whole, a device or FIFO written into) "
                    "instead of standard output")
        ->type_name("FILE");
}

int runExportCommand(const ExportOptions& options) {
    DataFormat format = DataFormat::csv;
    // Format and filter are settled before any file is opened, so a mistyped option leaves the
    // output alone.
    if (std::string problem = chooseExportFormat(options, format); !problem.empty()) {
        return refuseCommand("export: " + problem);
    }
    RoundFilter filter;
    if (std::string problem = parseRoundFilter(options.rounds, filter); !problem.empty()) {
        return refuseCommand("export: " + problem);
    }
    // A database takes its own path, which opens the archive itself, so it branches off before an
    // OutputFile is opened.
    if (format == DataFormat::sqlite) {
        return exportDatabase(options, filter);
    }
    OutputFile output;
    if (std::string why = openOutputFile(output, options.output.empty() ? "-" : options.output,
                                         options.course, OutputKind::anyFile);
        !why.empty()) {
        return refuseCommand("export: " + why);
    }
    CourseArchive archive;
    if (std::string refused = openCourseArchive(archive, options.course, ArchiveAccess::reading);
        !refused.empty()) {
        return refuseCommand(refused);
    }
    // This check has to come before writeTextRounds: the rows stream out as they are made, and
    // text already sent to standard output could not be taken back.
    stopUnlessArchiveIsWhole(archive);
    writeTextRounds(format, archive, filter, output);
    closeCourseArchive(archive);
    closeOutputFile(output);
    return 0;
}

// The export subcommand.
#include "tarnwick/commands/export_command.h"

#include <CLI/CLI.hpp>
#include <array>
#include <utility>

#include "platform/block_writer.h"
#include "tarnwick/archive/course_archive.h"
#include "tarnwick/commands/command_line.h"
#include "tarnwick/export/csv_rounds.h"
#include "tarnwick/export/database_file.h"
#include "tarnwick/export/export_batches.h"
#include "tarnwick/export/export_rounds.h"
#include "tarnwick/export/json_rounds.h"
#include "tarnwick/export/sqlite_rounds.h"
#include "tarnwick/output/diagnostics.h"
#include "tarnwick/output/output_file.h"
#include "tarnwick/output/row_text.h"

namespace {

enum class ExportFormat { csv, json, sqlite };

constexpr std::pair<std::string_view, ExportFormat> exportFormats[] = {
    {"csv", ExportFormat::csv}, {"json", ExportFormat::json}, {"sqlite", ExportFormat::sqlite}};

bool parseExportFormat(std::string_view word, ExportFormat& format) {
    for (const auto& [name, named] : exportFormats) {
        if (word == name) {
            format = named;
            return true;
        }
    }
    return false;
}

// The rounds of the archive that the filter chooses, as CSV or JSON, into the output.
void writeTextRounds(ExportFormat format, CourseArchive& archive, const RoundFilter& filter,
                     OutputFile& output) {
    ExportCourse course;
    startExportCourse(course, archive);
    CsvRounds csv;
    startCsvRounds(csv, course);
    const bool json = format == ExportFormat::json;
    ExportBatches batches;
    startExportBatches(batches, json ? TextFormat::json : TextFormat::csv, archive, filter, course,
                       csv);
    writeOutputFile(output, json ? jsonHead(course) : csvHeaderRow());
    std::string_view rows;
    while (nextExportText(batches, rows)) {
        writeOutputFileBlock(output, rows);
    }
    if (json) {
        writeOutputFile(output, jsonTail());
    }
}

// The chosen rounds as a database in the file named with -o.
int exportDatabase(const ExportOptions& options, const RoundFilter& filter) {
    std::string target;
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
    writeRoundsDatabase(archive, filter, target, options.output);
    closeCourseArchive(archive);
    return 0;
}

}  // namespace

void addExportOptions(CLI::App& command, ExportOptions& options) {
    command.footer(
        "Every round with its id, the course, every stored field and the derived ones (date, "
        "words for the codes, bearing, compass name and band of the wind, the nines, total, "
        "pars, score against par), as CSV (RFC 4180, a header row), as one JSON document with "
        "the course-wide fields once, or as an SQLite database of rounds and holes (--format "
        "sqlite, into the file named with -o); UTF-8, the game's text read as code page 437. "
        "The options that choose rounds keep each round's number and id. An archive that is "
        "not whole is refused before anything is written.");
    addCourseArgument(command, options.course);
    command.add_option("--format", options.format, "csv (the default), json or sqlite")
        ->type_name("csv|json|sqlite");
    addRoundFilterOptions(command, options.rounds);
    command
        .add_option("-o,--output", options.output,
                    "Write to FILE (a file replaced whole, a device or FIFO written into) "
                    "instead of standard output")
        ->type_name("FILE");
}

int runExportCommand(const ExportOptions& options) {
    ExportFormat format = ExportFormat::csv;
    if (!parseExportFormat(options.format, format)) {
        return refuseCommand("export: --format is csv, json or sqlite, not '" + options.format +
                             "'");
    }
    RoundFilter filter;
    if (std::string problem = parseRoundFilter(options.rounds, filter); !problem.empty()) {
        return refuseCommand("export: " + problem);
    }
    if (format == ExportFormat::sqlite) {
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
    stopUnlessArchiveIsWhole(archive);
    writeTextRounds(format, archive, filter, output);
    closeCourseArchive(archive);
    closeOutputFile(output);
    return 0;
}

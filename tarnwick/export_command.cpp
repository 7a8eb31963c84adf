// The export subcommand.
#include "tarnwick/export_command.h"

#include <CLI/CLI.hpp>
#include <utility>

#include "platform/replacement_file.h"
#include "platform/standard_output.h"
#include "tarnwick/command_line.h"
#include "tarnwick/course_archive.h"
#include "tarnwick/database_file.h"
#include "tarnwick/diagnostics.h"
#include "tarnwick/export_batches.h"
#include "tarnwick/sqlite_rounds.h"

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

// Standard output, or the file that replaces FILE when the export is complete.
struct ExportOutput {
    bool toFile = false;
    ReplacementFile file;
};

void writeOutput(ExportOutput& output, std::string_view text) {
    if (output.toFile) {
        writeReplacement(output.file, text);
    } else {
        standardOutputWrite(text);
    }
}

// Every round of the archive as CSV or JSON, into the output.
void writeTextRounds(ExportFormat format, CourseArchive& archive, ExportOutput& output) {
    ExportBatches batches;
    startExportBatches(batches, format == ExportFormat::json ? TextFormat::json : TextFormat::csv,
                       archive);
    for (std::string_view text = nextExportText(batches); !text.empty();
         text = nextExportText(batches)) {
        writeOutput(output, text);
    }
}

// The rounds as a database in the file named with -o.
int exportDatabase(const ExportOptions& options) {
    std::string target;
    if (std::string problem = databaseTarget(options.output, target); !problem.empty()) {
        return refuseCommand("export: " + problem);
    }
    CourseArchive archive;
    if (!openCourseArchive(archive, options.course, ArchiveAccess::reading)) {
        return commandRefused;
    }
    stopUnlessArchiveIsWhole(archive);
    writeRoundsDatabase(archive, target, options.output);
    closeCourseArchive(archive);
    return 0;
}

}  // namespace

CLI::App* addExportCommand(CLI::App& app, ExportOptions& options) {
    CLI::App* command =
        app.add_subcommand("export", "Write every round as CSV, JSON or an SQLite database");
    command->footer(
        "Every round with its id, the course, every stored field and "
        "the derived ones (date,\n"
        "words for the codes, bearing, compass name and band of the "
        "wind, the nines, total,\n"
        "pars, score against par), as CSV (RFC 4180, a header row), "
        "as one JSON document\n"
        "with the course-wide fields once, or as an SQLite database "
        "of rounds and holes\n"
        "(--format sqlite, into the file named with -o); UTF-8, the "
        "game's text read as code\n"
        "page 437. An archive that is not whole is refused before "
        "anything is written.");
    addCourseArgument(*command, options.course);
    command->add_option("--format", options.format, "csv (the default), json or sqlite")
        ->type_name("FORMAT");
    command
        ->add_option("-o,--output", options.output,
                     "Write to FILE, replacing it whole, instead of standard output")
        ->type_name("FILE");
    return command;
}

int runExportCommand(const ExportOptions& options) {
    ExportFormat format = ExportFormat::csv;
    if (!parseExportFormat(options.format, format)) {
        return refuseCommand("export: --format is csv, json or sqlite, not '" + options.format +
                             "'");
    }
    if (format == ExportFormat::sqlite) {
        return exportDatabase(options);
    }
    ExportOutput output;
    output.toFile = !options.output.empty() && options.output != "-";
    if (output.toFile && namesAKeptFile(options.output)) {
        return refuseCommand("export: " + options.output +
                             " is a name of the game's or the archive's files; choose another");
    }
    CourseArchive archive;
    if (!openCourseArchive(archive, options.course, ArchiveAccess::reading)) {
        return commandRefused;
    }
    stopUnlessArchiveIsWhole(archive);
    if (output.toFile) {
        beginReplacement(output.file, options.output);
    }

    writeTextRounds(format, archive, output);
    closeCourseArchive(archive);
    if (output.toFile) {
        // An export is made again from the archive at will, so it is not synced.
        commitReplacement(output.file, false);
    } else {
        flushStandardOutput();
    }
    return 0;
}

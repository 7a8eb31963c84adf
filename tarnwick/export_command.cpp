// The export subcommand.
#include "tarnwick/export_command.h"

#include <CLI/CLI.hpp>

#include "tarnwick/command_line.h"
#include "tarnwick/course_archive.h"
#include "tarnwick/csv_rounds.h"
#include "tarnwick/diagnostics.h"
#include "tarnwick/json_rounds.h"
#include "tarnwick/output_file.h"

namespace {

// Rows are gathered to about this size before they go out.
constexpr std::size_t outputBlock = 256 * 1024;

}  // namespace

CLI::App* addExportCommand(CLI::App& app, ExportOptions& options) {
    CLI::App* command = app.add_subcommand("export", "Write every round as CSV or JSON");
    command->footer(
        "Every round with every stored field and the derived ones (date, words for the codes,\n"
        "compass name and band of the wind, OUT, IN, total, pars, score against par), as CSV\n"
        "(RFC 4180, a header row) or as one JSON document with the course's title and pars\n"
        "once; UTF-8, the game's text read as code page 437. An archive that is not whole is\n"
        "refused before anything is written.");
    addCourseArgument(*command, options.course);
    command->add_option("--format", options.format, "csv (the default) or json")
        ->type_name("FORMAT");
    command
        ->add_option("-o,--output", options.output,
                     "Write to FILE (a file replaced whole, a device or FIFO written into) "
                     "instead of standard output")
        ->type_name("FILE");
    return command;
}

int runExportCommand(const ExportOptions& options) {
    const bool json = options.format == "json";
    if (!json && options.format != "csv") {
        return refuseCommand("export: --format is csv or json, not '" + options.format + "'");
    }
    OutputFile output;
    if (std::string why = openOutputFile(output, options.output.empty() ? "-" : options.output,
                                         options.course, OutputKind::anyFile);
        !why.empty()) {
        return refuseCommand("export: " + why);
    }
    CourseArchive archive;
    if (!openCourseArchive(archive, options.course, ArchiveAccess::reading)) {
        return commandRefused;
    }
    stopUnlessArchiveIsWhole(archive);

    std::string text = json ? jsonHead(archive.title, archive.pars) : csvHeaderRow();
    text.reserve(outputBlock + 4096);
    RoundRecord round;
    for (std::uint64_t number = 1; number <= archive.roundCount; ++number) {
        readRound(archive.file, round);
        if (json) {
            appendJsonRound(text, number == 1, number, round, archive.pars);
        } else {
            appendCsvRow(text, number, round, archive.pars);
        }
        if (text.size() >= outputBlock) {
            writeOutputFile(output, text);
            text.clear();
        }
    }
    closeCourseArchive(archive);
    if (json) {
        text += jsonTail();
    }
    writeOutputFile(output, text);
    closeOutputFile(output);
    return 0;
}

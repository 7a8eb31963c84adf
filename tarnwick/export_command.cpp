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

void addExportOptions(CLI::App& command, ExportOptions& options) {
    command.footer(
        "Every round with every stored field and the derived ones (date, words for the codes, "
        "compass name and band of the wind, OUT, IN, total, pars, score against par), as CSV "
        "(RFC 4180, a header row) or as one JSON document with the course's title and pars "
        "once; UTF-8, the game's text read as code page 437. The options that choose rounds "
        "keep each round's number. An archive that is not whole is refused before anything "
        "is written.");
    addCourseArgument(command, options.course);
    command.add_option("--format", options.format, "csv (the default) or json")
        ->type_name("FORMAT");
    addRoundFilterOptions(command, options.rounds);
    command
        .add_option("-o,--output", options.output,
                    "Write to FILE (a file replaced whole, a device or FIFO written into) "
                    "instead of standard output")
        ->type_name("FILE");
}

int runExportCommand(const ExportOptions& options) {
    const bool json = options.format == "json";
    if (!json && options.format != "csv") {
        return refuseCommand("export: --format is csv or json, not '" + options.format + "'");
    }
    RoundFilter filter;
    if (std::string problem = parseRoundFilter(options.rounds, filter); !problem.empty()) {
        return refuseCommand("export: " + problem);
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

    std::string text = json ? jsonHead(archive.title, archive.pars) : csvHeaderRow();
    text.reserve(outputBlock + 4096);
    SelectedRounds walk;
    beginSelectedRounds(walk, archive, filter);
    for (bool first = true; nextSelectedRound(walk); first = false) {
        if (json) {
            appendJsonRound(text, first, walk.number, walk.round, archive.pars);
        } else {
            appendCsvRow(text, walk.number, walk.round, archive.pars);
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

// The export subcommand.
#include "tarnwick/export_command.h"

#include <CLI/CLI.hpp>
#include <array>
#include <utility>

#include "platform/block_writer.h"
#include "tarnwick/command_line.h"
#include "tarnwick/course_archive.h"
#include "tarnwick/csv_rounds.h"
#include "tarnwick/database_file.h"
#include "tarnwick/diagnostics.h"
#include "tarnwick/export_rounds.h"
#include "tarnwick/json_rounds.h"
#include "tarnwick/output_file.h"
#include "tarnwick/row_text.h"
#include "tarnwick/sqlite_rounds.h"

namespace {

// Runs the export of an archive's rounds, either as CSV or JSON text into an output or as a
// database file. runExportCommand settles the format and the filter first, since both paths need
// them, and then branches: exportDatabase hands the archive to the SQLite writer, writeTextRounds
// builds the rows itself. On both paths the archive must open and pass the wholeness check before
// a round is written. The text path gathers its rows in a pair of blocks that change places
// whenever one is full, and the last block goes out with the closing text.
enum class ExportFormat { csv, json, sqlite };

constexpr std::pair<std::string_view, ExportFormat> exportFormats[] = {
    {"csv", ExportFormat::csv}, {"json", ExportFormat::json}, {"sqlite", ExportFormat::sqlite}};

// Compares the whole word, case included, so "CSV" is not found. On a miss format keeps the value
// the caller gave it, so the result has to be tested before format is used.
bool parseExportFormat(std::string_view word, ExportFormat& format) {
    for (const auto& [name, named] : exportFormats) {
        if (word == name) {
            format = named;
            return true;
        }
    }
    return false;
}

// The text of an export in two blocks of about a mebibyte: the rows are built in place in
// one while the writing thread writes the other into the output.
constexpr std::size_t exportBlockSize = 1024 * 1024;

// A view of the block that is not being built may still be in the writing thread's hand, so the
// blocks must stay where they are: a copy would leave that thread reading the memory of the
// original.
struct ExportBlocks {
    std::array<RowText, 2> blocks;
    std::size_t building = 0;  // the block the rows go into

    // Declaring the deleted copy constructor takes away the implicit default one, so it is asked
    // for here.
    ExportBlocks() = default;
    ExportBlocks(const ExportBlocks&) = delete;
    ExportBlocks& operator=(const ExportBlocks&) = delete;
    // The block in the writing thread's hand is written before its memory goes.
    ~ExportBlocks() { settleBlockWrite(); }
};

// Hands the block being built to the output, and builds in the other from here on.
void handOverBlock(ExportBlocks& text, OutputFile& output) {
    // The reference is taken before the index changes, so it goes on naming the block just filled.
    // 1 - building turns 0 into 1 and 1 into 0.
    RowText& full = text.blocks[text.building];
    text.building = 1 - text.building;
    writeOutputFileBlock(output, rowTextView(full));
    // The other block was settled by that write and is free again.
    text.blocks[text.building].used = 0;
}

// The rounds of the archive that the filter chooses, as CSV or JSON, into the output.
void writeTextRounds(ExportFormat format, CourseArchive& archive, const RoundFilter& filter,
                     OutputFile& output) {
    ExportCourse course;
    startExportCourse(course, archive);
    CsvRounds csv;
    JsonRounds json;
    std::size_t roundRoom = 0;
    ExportBlocks text;
    // Each format has its own measure of the room one row needs, and its own head. The head goes
    // into block 0 because building starts at 0, so it precedes the first row without a write of
    // its own.
    if (format == ExportFormat::json) {
        startJsonRounds(json, course);
        roundRoom = json.roundRoom;
        appendRowText(text.blocks[0], jsonHead(course));
    } else {
        startCsvRounds(csv, course);
        roundRoom = csv.rowRoom;
        appendRowText(text.blocks[0], csvHeaderRow());
    }
    ExportWalk walk;
    startExportWalk(walk, archive, filter);
    bool first = true;
    while (const ExportRound* round = nextExportRound(walk)) {
        RowText& block = text.blocks[text.building];
        // The room for a whole row is asked for before the row is put, because the row is written
        // straight through the pointer. What the put function returns then goes to keepRowText, so
        // no row is built elsewhere and copied in.
        char* out = rowRoom(block, roundRoom);
        keepRowText(block, format == ExportFormat::json ? putJsonRound(out, first, course, *round)
                                                        : putCsvRow(out, csv, course, *round));
        // Cleared after a chosen round, not after a round read, so the JSON writer is told of the
        // first row even when the filter leaves out the start of the archive.
        first = false;
        // Tested after the row is complete, so a row is not split between blocks and a block may
        // run past the limit: with 1,048,500 bytes used, a row of 300 brings it to 1,048,800 and
        // the block is handed over.
        if (block.used >= exportBlockSize) {
            handOverBlock(text, output);
        }
    }
    if (format == ExportFormat::json) {
        appendRowText(text.blocks[text.building], jsonTail());
    }
    // The last block is written whatever its size. When the filter chooses no round it holds just
    // the head, and for JSON the tail, so the output is still a complete document.
    writeOutputFile(output, rowTextView(text.blocks[text.building]));
}

// The chosen rounds as a database in the file named with -o.
int exportDatabase(const ExportOptions& options, const RoundFilter& filter) {
    // The target is settled before the archive is opened, so an unsuitable -o is refused without
    // reading any rounds.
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

// The options are bound by reference and filled when the command line is parsed, so the
// ExportOptions given here must outlive the parse.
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
        ->type_name("FORMAT");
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
    // Branches before openOutputFile, because the database writer makes and replaces its file
    // itself; opening the same name as a text output would get in its way.
    if (format == ExportFormat::sqlite) {
        return exportDatabase(options, filter);
    }
    OutputFile output;
    // An output left out becomes "-", the word for standard output, so both spellings take one
    // path from here on.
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

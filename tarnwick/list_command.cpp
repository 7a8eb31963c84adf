// The list subcommand.
#include "tarnwick/list_command.h"

#include <CLI/CLI.hpp>

#include "common/cp437_text.h"
#include "common/letter_case.h"
#include "platform/standard_output.h"
#include "tarnwick/command_line.h"
#include "tarnwick/course_archive.h"
#include "tarnwick/diagnostics.h"
#include "tarnwick/round_selection.h"
#include "tarnwick/round_table.h"

namespace {

// Letter case aside as the suite knows it: the ASCII letters. The stored name is compared
// in UTF-8, as the user types it.
bool playerMatches(const std::string& wanted, const RoundRecord& round) {
    return wanted.empty() || upperCase(cp437AsUtf8(round.tag.name)) == wanted;
}

// How many rounds of the archive the filter lets through.
std::uint64_t countMatches(CourseArchive& archive, const std::string& wanted) {
    std::uint64_t matches = 0;
    RoundRecord round;
    seekArchiveRound(archive, 1);
    for (std::uint64_t number = 1; number <= archive.roundCount; ++number) {
        readRound(archive.file, round);
        matches += playerMatches(wanted, round) ? 1 : 0;
    }
    return matches;
}

}  // namespace

CLI::App* addListCommand(CLI::App& app, ListOptions& options) {
    CLI::App* command = app.add_subcommand("list", "List the stored rounds");
    command->footer(
        "One line per round under a header line: its number (1 for the first record), date,\n"
        "player, OUT, IN, total, the score against par (+3, E, -2), tee, condition, and the\n"
        "wind's direction and speed in knots.");
    addCourseArgument(*command, options.course);
    command
        ->add_option("--player", options.player,
                     "Only this player's rounds; the name matches without regard to case")
        ->type_name("NAME");
    command->add_option("--last", options.last, "Only the last N of the rounds listed")
        ->type_name("N");
    return command;
}

int runListCommand(const ListOptions& options) {
    std::uint64_t last = 0;
    if (!options.last.empty() && !parseWholeNumber(options.last, last)) {
        return refuseCommand("list: --last wants a whole number, not '" + options.last + "'");
    }
    CourseArchive archive;
    if (!openCourseArchive(archive, options.course, ArchiveAccess::reading)) {
        return commandRefused;
    }
    if (!archive.headerComplete) {
        stopUnlessArchiveIsWhole(archive);
    }
    const std::string wanted = upperCase(options.player);
    // Rounds before the last N are skipped: with a player, after counting the matches in a
    // first pass, so that memory does not grow with the archive.
    std::uint64_t skip = 0;
    if (!options.last.empty()) {
        std::uint64_t matches = wanted.empty() ? archive.roundCount : countMatches(archive, wanted);
        skip = matches > last ? matches - last : 0;
    }

    standardOutputWrite(roundTableHeader(archive.roundCount));
    standardOutputWrite("\n");
    std::string line;
    RoundRecord round;
    std::uint64_t first = wanted.empty() ? skip + 1 : 1;
    seekArchiveRound(archive, first);
    for (std::uint64_t number = first; number <= archive.roundCount; ++number) {
        readRound(archive.file, round);
        if (!playerMatches(wanted, round)) {
            continue;
        }
        if (!wanted.empty() && skip > 0) {
            --skip;
            continue;
        }
        line.clear();
        appendRoundTableLine(line, number, archive.roundCount, round, archive.pars);
        line += '\n';
        standardOutputWrite(line);
    }
    flushStandardOutput();
    // The complete rounds are listed; an incomplete record after them is named.
    stopUnlessArchiveIsWhole(archive);
    closeCourseArchive(archive);
    return 0;
}

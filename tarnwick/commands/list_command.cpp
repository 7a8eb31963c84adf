// The list subcommand.
#include "tarnwick/commands/list_command.h"

#include <CLI/CLI.hpp>

#include "tarnwick/archive/course_archive.h"
#include "tarnwick/commands/command_line.h"
#include "tarnwick/output/diagnostics.h"
#include "tarnwick/rounds/round_listing.h"

void addListOptions(CLI::App& command, ListOptions& options) {
    command.footer(
        "One line per round under a header line: its number (1 for the first record), date, "
        "player, OUT, IN, total, the score against par (+3, E, -2), tee, condition, and the "
        "wind's direction and speed in knots; with --ids, the round's id last. The rounds "
        "keep their numbers and ids when options choose some of them.");
    addCourseArgument(command, options.course);
    addRoundFilterOptions(command, options.rounds);
    command.add_flag("--ids", options.ids,
                     "Show each round's id, which remove takes and which stays when other "
                     "rounds are removed");
}

int runListCommand(const ListOptions& options) {
    RoundFilter filter;
    if (std::string problem = parseRoundFilter(options.rounds, filter); !problem.empty()) {
        return refuseCommand("list: " + problem);
    }
    CourseArchive archive;
    if (std::string refused = openCourseArchive(archive, options.course, ArchiveAccess::reading);
        !refused.empty()) {
        return refuseCommand(refused);
    }
    if (!archive.headerComplete) {
        stopUnlessArchiveIsWhole(archive);
    }
    SelectedRounds walk;
    if (options.ids) {
        beginSelectedRoundsWithIds(walk, archive, filter);
    } else {
        beginSelectedRounds(walk, archive, filter);
    }
    writeRoundListing(walk, LinesTo::data);
    // The complete rounds are listed; an incomplete record after them is named.
    stopUnlessArchiveIsWhole(archive);
    closeCourseArchive(archive);
    return 0;
}

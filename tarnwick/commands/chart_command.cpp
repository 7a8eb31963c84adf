// The chart subcommand: reads the archive under the shared lock of course_archive.h (twice
// or more when no player is named), gathers the figures, and writes the page.
#include "tarnwick/commands/chart_command.h"

#include <CLI/CLI.hpp>

#include "common/course_files.h"
#include "common/number_text.h"
#include "golf/files/records_file.h"
#include "platform/standard_output.h"
#include "tarnwick/archive/course_archive.h"
#include "tarnwick/chart/chart_figures.h"
#include "tarnwick/chart/chart_page.h"
#include "tarnwick/chart/page_text.h"
#include "tarnwick/commands/command_line.h"
#include "tarnwick/output/diagnostics.h"
#include "tarnwick/output/output_file.h"
#include "tarnwick/rounds/round_id.h"

namespace {

// The chosen rounds of the archive into the figures.
void addChosenRounds(CourseArchive& archive, ChartFigures& figures, const RoundFilter& filter) {
    SelectedRounds walk;
    beginSelectedRounds(walk, archive, filter);
    while (nextSelectedRecord(walk)) {
        const RecordedRound round = selectedRecord(walk);
        addRoundToChart(figures, round);
    }
}

// The first players of the archive, whatever the options choose, from its first rounds:
// they keep their colours on every page. An archive of fewer players is read to its end,
// so only the names are read, in place.
void noteArchiveColours(CourseArchive& archive, ChartFigures& figures) {
    seekArchiveRound(archive, 1);
    std::array<std::uint8_t, roundRecordSize> spare;
    for (std::uint64_t number = 1; number <= archive.roundCount && needsArchiveColours(figures);
         ++number) {
        noteArchivePlayer(figures, RecordedRound{readRoundRecord(archive.file, spare)});
    }
}

// The named players of whom the options choose rounds; the walk has said why the others
// have none.
std::vector<NamedPlayer> playersWithRounds(CourseArchive& archive, const RoundFilter& filter) {
    const NamedPlayersFound& found = namedPlayersInArchive(archive, filter);
    std::vector<NamedPlayer> players;
    for (std::size_t k = 0; k < filter.players.size(); ++k) {
        if (found.chosenRounds[k] > 0) {
            players.push_back(filter.players[k]);
        }
    }
    return players;
}

// The chosen rounds into the figures, as many times as they ask; an archive that is not
// whole stops the program before anything is written. False when the players named have
// no round chosen, which is said.
bool readArchive(CourseArchive& archive, ChartFigures& figures, const RoundFilter& filter) {
    stopUnlessArchiveIsWhole(archive);
    const ChartSelection selection{playersWithRounds(archive, filter), filter.since, filter.until,
                                   filter.last};
    if (!filter.players.empty() && selection.players.empty()) {
        return false;
    }
    beginChartFigures(figures, archive.title, archive.pars, selection);
    noteArchiveColours(archive, figures);
    addChosenRounds(archive, figures, filter);
    while (needsAnotherPass(figures)) {
        beginNextPass(figures);
        addChosenRounds(archive, figures, filter);
    }
    figures.archiveRounds = archive.roundCount;
    finishChartFigures(figures);
    return true;
}

}  // namespace

void addChartOptions(CLI::App& command, ChartOptions& options) {
    command.footer(
        "Writes one self-contained HTML page (inline SVG and CSS, no script, nothing loaded "
        "from anywhere) that reads on a phone and prints, of six sections: Players (each "
        "player's figures, as players gives them, and head to head, gross and net of the index "
        "against par), Scoring over time, Index against par over time, Holes (each hole's "
        "average over par), Score classes per hole, and Weather (the average total by wind and "
        "course condition). Each chart has a table of its figures, which are those of "
        "CARDBOOK's reports for the same rounds. It charts up to eight players named with -p, "
        "or the six with most rounds among those chosen; each player has a colour of their "
        "own, the same on every page of the archive. The page goes to COURSE.html beside the "
        "archive unless -o names another file, which is replaced whole; -o - writes it to "
        "standard output.");
    addCourseArgument(command, options.course);
    addRoundFilterOptions(command, options.rounds);
    command
        .add_option("-o,--output", options.output,
                    "Write the page to FILE (- for standard output) instead of COURSE.html")
        ->type_name("FILE");
}

int runChartCommand(const ChartOptions& options) {
    RoundFilter filter;
    if (std::string problem = parseRoundFilter(options.rounds, filter); !problem.empty()) {
        return refuseCommand("chart: " + problem);
    }
    if (filter.players.size() > maxChartedPlayers) {
        return refuseCommand("chart: the page charts at most eight players, not " +
                             std::to_string(filter.players.size()));
    }
    const std::string name =
        options.output.empty() ? chartPageName(options.course) : options.output;
    OutputFile output;
    if (std::string why = openOutputFile(output, name, options.course, OutputKind::anyFile);
        !why.empty()) {
        return refuseCommand("chart: " + why);
    }
    CourseArchive archive;
    if (std::string refused = openCourseArchive(archive, options.course, ArchiveAccess::reading);
        !refused.empty()) {
        return refuseCommand(refused);
    }
    ChartFigures figures;
    const bool charted = readArchive(archive, figures, filter);
    const std::string archiveName = archive.file.name;
    closeCourseArchive(archive);

    // Options that choose no round are no error: the page is not written, and a note says
    // why (for the players named, the walk's).
    if (!charted) {
        return 0;
    }
    if (figures.chartedRounds == 0) {
        sayNote(archiveName + " holds no round" + filterDaysInWords(filter) +
                "; nothing is written");
        return 0;
    }
    writeOutputFile(output, chartPage(figures, archiveName));
    closeOutputFile(output);
    if (output.way == OutputWay::standardOutput) {
        return 0;
    }
    const std::size_t players = figures.charted.size();
    sayMessage("Wrote " + name + ": the charts of " + roundsText(figures.chartedRounds) + " of " +
               countedNoun(players, "player") + ".\n");
    return 0;
}

// The players subcommand.
#include "tarnwick/commands/players_command.h"

#include <CLI/CLI.hpp>

#include "platform/standard_output.h"
#include "tarnwick/archive/course_archive.h"
#include "tarnwick/commands/command_line.h"
#include "tarnwick/commands/figures_run.h"
#include "tarnwick/figures/par_index.h"
#include "tarnwick/figures/player_listing.h"
#include "tarnwick/figures/stored_names.h"
#include "tarnwick/output/data_format.h"
#include "tarnwick/output/diagnostics.h"

// The format is kept as typed; startFiguresRun reads it when the command runs and puts the result
// in run.format.
void addPlayersOptions(CLI::App& command, PlayersOptions& options) {
    command.footer(
        "One entry per stored name, most rounds first: the rounds, the average total, the "
        "best and worst total with the date of the first round that made it, and the index "
        "against par: of the latest 20 rounds, the mean of the lowest differentials (each "
        "hole counted at most par + 5, minus the course's par), as man tarnwick defines it; "
        "none below 3 rounds. It is not an official handicap.");
    addCourseArgument(command, options.course);
    addRoundFilterOptions(command, options.rounds);
    command.add_option("--format", options.format, "text (the default), csv or json")
        ->type_name("text|csv|json");
}

int runPlayersCommand(const PlayersOptions& options) {
    FiguresRun run;
    // A value here is the exit code of a run that was refused; an empty optional means that the
    // archive is open and the filter is ready.
    if (std::optional<int> refused =
            startFiguresRun(run, "players", options.format, options.rounds, options.course)) {
        return *refused;
    }
    const DataFormat format = run.format;
    const RoundFilter& filter = run.filter;
    CourseArchive& archive = run.archive;
    StoredNames names;
    std::vector<PlayerSummary> summaries;
    // Worked out once, as every round of the walk is measured against the same course.
    const DifferentialPars pars = differentialPars(archive.pars);
    SelectedRounds walk;
    beginSelectedRounds(walk, archive, filter);
    while (nextSelectedRecord(walk)) {
        const RecordedRound round = selectedRecord(walk);
        // names and summaries grow in step: a spelling not met before gets the next free index,
        // which equals summaries.size(), and its summary is made at once. Rounds of ALCIE, BEN and
        // ALCIE give the indexes 0, 1 and 0.
        const std::size_t index = storedNameIndex(names, recordedSpelling(round));
        if (index == summaries.size()) {
            summaries.emplace_back();
        }
        addRoundToSummary(summaries[index], round, pars);
    }
    // Copied before the close, so that the archive need not stay open while a slow reader takes
    // the output.
    const std::string archiveName = archive.file.name;
    const std::string title = archive.title;
    closeCourseArchive(archive);

    // The counts stand in the order of the summaries, so the indexes that mostRoundsFirst returns
    // fit both names and summaries. Counts of 4, 9 and 4 give the order 1, 0, 2, the earlier name
    // leading on a tie.
    std::vector<std::uint64_t> rounds;
    rounds.reserve(summaries.size());
    for (const PlayerSummary& summary : summaries) {
        rounds.push_back(summary.rounds);
    }
    std::vector<PlayerEntry> players;
    players.reserve(summaries.size());
    for (std::size_t index : mostRoundsFirst(rounds)) {
        players.push_back({names.names[index], summaries[index]});
    }
    // JSON alone carries the course's name and title; the CSV and the text hold just the players.
    if (format == DataFormat::json) {
        standardOutputWrite(playersJson(courseDataName(archiveName), title, players));
    } else if (format == DataFormat::csv) {
        standardOutputWrite(playersCsv(players));
    } else {
        standardOutputWrite(playersTable(players));
    }
    flushStandardOutput();
    return 0;
}

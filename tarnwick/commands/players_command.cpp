// The players subcommand.
#include "tarnwick/commands/players_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <unordered_map>

#include "platform/standard_output.h"
#include "tarnwick/archive/course_archive.h"
#include "tarnwick/commands/command_line.h"
#include "tarnwick/figures/player_listing.h"
#include "tarnwick/output/data_format.h"
#include "tarnwick/output/diagnostics.h"

namespace {

// The players of the archive in the order of their first round, each name as stored.
struct PlayersTally {
    std::vector<PlayerEntry> players;
    std::unordered_map<std::string, std::size_t> playerOfName;
    // The golfers of a session follow each other: the last name and its entry.
    std::string lastName;
    std::size_t lastIndex = 0;
};

PlayerSummary& summaryOf(PlayersTally& tally, const std::string& name) {
    if (tally.players.empty() || name != tally.lastName) {
        auto known = tally.playerOfName.try_emplace(name, tally.players.size()).first;
        if (known->second == tally.players.size()) {
            tally.players.push_back({name, {}});
        }
        tally.lastName = name;
        tally.lastIndex = known->second;
    }
    return tally.players[tally.lastIndex].summary;
}

}  // namespace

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
    DataFormat format = DataFormat::text;
    if (std::string problem = parseDataFormat(
            options.format, {DataFormat::text, DataFormat::csv, DataFormat::json}, format);
        !problem.empty()) {
        return refuseCommand("players: " + problem);
    }
    RoundFilter filter;
    if (std::string problem = parseRoundFilter(options.rounds, filter); !problem.empty()) {
        return refuseCommand("players: " + problem);
    }
    CourseArchive archive;
    if (std::string refused = openCourseArchive(archive, options.course, ArchiveAccess::reading);
        !refused.empty()) {
        return refuseCommand(refused);
    }
    stopUnlessArchiveIsWhole(archive);
    PlayersTally tally;
    SelectedRounds walk;
    beginSelectedRounds(walk, archive, filter);
    while (nextSelectedRound(walk)) {
        addRoundToSummary(summaryOf(tally, walk.round.tag.name), walk.round, archive.pars);
    }
    const std::string archiveName = archive.file.name;
    const std::string title = archive.title;
    closeCourseArchive(archive);

    std::vector<PlayerEntry> players = std::move(tally.players);
    std::stable_sort(players.begin(), players.end(),
                     [](const PlayerEntry& a, const PlayerEntry& b) {
                         return a.summary.rounds > b.summary.rounds;
                     });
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

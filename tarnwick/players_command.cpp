// The players subcommand.
#include "tarnwick/players_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <unordered_map>

#include "common/letter_case.h"
#include "platform/standard_output.h"
#include "tarnwick/command_line.h"
#include "tarnwick/course_archive.h"
#include "tarnwick/diagnostics.h"
#include "tarnwick/player_listing.h"

namespace {

// The players of the archive in the order of their first round, each name as stored.
struct PlayersTally {
    std::vector<PlayerEntry> players;
    // Holds places in players and not pointers, since the vector moves its entries as it grows.
    std::unordered_map<std::string, std::size_t> playerOfName;
    // The golfers of a session follow each other: the last name and its entry.
    std::string lastName;
    // Means something only once players has an entry.
    std::size_t lastIndex = 0;
};

// Finds or makes the entry for a stored name, skipping the map when the name is that of the round
// before. The reference returned lasts only until a call that adds a player, which may move the
// entries.
PlayerSummary& summaryOf(PlayersTally& tally, const std::string& name) {
    // lastName starts empty, so without the test for no players an empty stored name would match
    // it and index an empty vector.
    if (tally.players.empty() || name != tally.lastName) {
        // try_emplace leaves a known name's place alone and gives a new name the next free one.
        // With two players a known name has 0 or 1, and a new one gets 2, equal to the size, which
        // tells that its entry must be added.
        auto known = tally.playerOfName.try_emplace(name, tally.players.size()).first;
        if (known->second == tally.players.size()) {
            tally.players.push_back({name, {}});
        }
        tally.lastName = name;
        tally.lastIndex = known->second;
    }
    return tally.players[tally.lastIndex].summary;
}

bool selectedName(const std::vector<std::string>& typed, const std::string& stored) {
    return typed.empty() || std::any_of(typed.begin(), typed.end(), [&](const std::string& name) {
               return playersNameMatches(name, stored);
           });
}

// Why a typed name has no entry: " added from 1 January 1993 to ...".
std::string datesInWords(const PlayersDates& dates) {
    if (dates.since && dates.until) {
        return " added from " + dateInWords(*dates.since) + " to " + dateInWords(*dates.until);
    }
    if (dates.since) {
        return " added on or after " + dateInWords(*dates.since);
    }
    if (dates.until) {
        return " added on or before " + dateInWords(*dates.until);
    }
    return "";
}

// The value returned is an exit code, present only when the text is refused. An option not given
// (empty text) is no refusal and leaves date empty, which the selection reads as no limit on that
// side.
std::optional<int> parseDate(const std::string& option, const std::string& text,
                             std::optional<RoundDate>& date) {
    if (text.empty()) {
        return std::nullopt;
    }
    date = parseIsoDate(text);
    if (!date) {
        return refuseCommand("players: " + option + " takes a day as YYYY-MM-DD, not '" + text +
                             "'");
    }
    return std::nullopt;
}

}  // namespace

// Names stored as "Bob" and "BOB" keep separate entries in the tally, yet "-p bob" selects both.
bool playersNameMatches(std::string_view typed, std::string_view stored) {
    return upperCase(typed) == upperCase(stored);
}

// Both limits include their own day, and a limit that is not set lets every date pass.
bool playersDateSelected(const PlayersDates& dates, const RoundTag& tag) {
    const std::int64_t order = dateOrder({tag.year, tag.month, tag.day});
    return (!dates.since || order >= dateOrder(*dates.since)) &&
           (!dates.until || order <= dateOrder(*dates.until));
}

// The options are bound to the fields of the caller's PlayersOptions and filled in when the
// command line is parsed, so that object must live until then. Formats, dates and names are
// checked later, by runPlayersCommand.
CLI::App* addPlayersCommand(CLI::App& app, PlayersOptions& options) {
    CLI::App* command = app.add_subcommand(
        "players", "Each player's rounds, average, best and worst, and index against par");
    command->footer(
        "One entry per stored name, most rounds first: the rounds, the average total, the\n"
        "best and worst total with the date of the first round that made it, and the index\n"
        "against par: of the latest 20 rounds, the mean of the lowest differentials (each\n"
        "hole counted at most par + 5, minus the course's par), as man tarnwick defines it;\n"
        "none below 3 rounds. It is not an official handicap. Player names match without\n"
        "regard to letter case; --since and --until include their days.");
    addCourseArgument(*command, options.course);
    // Each -p takes exactly one name, so a word after it is not swallowed as a second player, and
    // TakeAll gathers the names of repeated options.
    command
        ->add_option("-p,--player", options.players,
                     "Only this player (give it once for each); without it, every player")
        ->type_name("NAME")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    command->add_option("--since", options.since, "Only the rounds added on or after that day")
        ->type_name("YYYY-MM-DD");
    command->add_option("--until", options.until, "Only the rounds added on or before that day")
        ->type_name("YYYY-MM-DD");
    command->add_option("--format", options.format, "text (the default), csv or json")
        ->type_name("FORMAT");
    return command;
}

// Everything that the command line alone can show to be wrong is refused before the archive is
// opened; names without a round can be found only after the walk. Nothing goes to standard output
// until all of these checks have passed.
int runPlayersCommand(const PlayersOptions& options) {
    if (options.format != "text" && options.format != "csv" && options.format != "json") {
        return refuseCommand("players: --format is text, csv or json, not '" + options.format +
                             "'");
    }
    std::vector<std::string> typed;
    for (const std::string& name : options.players) {
        if (name.empty() || name.size() > playerNameWidth) {
            return refuseCommand("players: a player's name has 1 to 8 characters, not '" + name +
                                 "'");
        }
        // A name typed again, in whatever letter case, is dropped and the first spelling stays,
        // which is the one a refusal quotes.
        if (std::none_of(typed.begin(), typed.end(), [&](const std::string& earlier) {
                return playersNameMatches(earlier, name);
            })) {
            typed.push_back(name);
        }
    }
    PlayersDates dates;
    if (std::optional<int> refused = parseDate("--since", options.since, dates.since)) {
        return *refused;
    }
    if (std::optional<int> refused = parseDate("--until", options.until, dates.until)) {
        return *refused;
    }
    if (dates.since && dates.until && dateOrder(*dates.since) > dateOrder(*dates.until)) {
        return refuseCommand("players: --since " + options.since + " is after --until " +
                             options.until);
    }

    CourseArchive archive;
    if (!openCourseArchive(archive, options.course, ArchiveAccess::reading)) {
        return commandRefused;
    }
    stopUnlessArchiveIsWhole(archive);
    PlayersTally tally;
    RoundRecord round;
    // The walk is positioned once, at round 1; each readRound then takes the next record. A round
    // that is not selected must still be read, or the following ones would be out of step with
    // number.
    seekArchiveRound(archive, 1);
    for (std::uint64_t number = 1; number <= archive.roundCount; ++number) {
        readRound(archive.file, round);
        if (playersDateSelected(dates, round.tag) && selectedName(typed, round.tag.name)) {
            addRoundToSummary(summaryOf(tally, round.tag.name), round, archive.pars);
        }
    }
    // Copied out before the archive is closed, as the messages and the JSON need them afterwards.
    const std::string archiveName = archive.file.name;
    const std::string title = archive.title;
    closeCourseArchive(archive);

    // The tally holds only selected rounds, so a typed name missing from it has no round within
    // the dates asked for. The first such name, in the order typed, refuses the whole command,
    // even when others were found.
    for (const std::string& name : typed) {
        if (std::none_of(tally.players.begin(), tally.players.end(), [&](const PlayerEntry& entry) {
                return playersNameMatches(name, entry.name);
            })) {
            std::string message = "players: " + archiveName;
            message += " holds no round of " + name;
            message += datesInWords(dates);
            return refuseCommand(message);
        }
    }
    // The entries are moved out and then reordered, so the places kept in tally no longer hold and
    // summaryOf must not be called after this.
    std::vector<PlayerEntry> players = std::move(tally.players);
    // The sort has to be stable: players with equal rounds stay in the order of their first
    // selected round. Counts of 5, 8 and 5 become 8, 5, 5, with the earlier of the two fives
    // ahead.
    std::stable_sort(players.begin(), players.end(),
                     [](const PlayerEntry& a, const PlayerEntry& b) {
                         return a.summary.rounds > b.summary.rounds;
                     });
    if (options.format == "json") {
        // The JSON gets the archive's name without its directory and last extension: "dir/A.B"
        // gives "A".
        standardOutputWrite(
            playersJson(std::filesystem::path(archiveName).stem().string(), title, players));
    } else if (options.format == "csv") {
        standardOutputWrite(playersCsv(players));
    } else {
        standardOutputWrite(playersTable(players));
    }
    flushStandardOutput();
    return 0;
}

// The versus subcommand.
#include "tarnwick/commands/versus_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "common/cp437_text.h"
#include "common/number_text.h"
#include "platform/standard_output.h"
#include "tarnwick/archive/course_archive.h"
#include "tarnwick/chart/chart_figures.h"
#include "tarnwick/commands/command_line.h"
#include "tarnwick/commands/figures_run.h"
#include "tarnwick/figures/head_to_head.h"
#include "tarnwick/figures/par_index.h"
#include "tarnwick/figures/player_tally.h"
#include "tarnwick/figures/stored_names.h"
#include "tarnwick/output/data_format.h"
#include "tarnwick/output/data_rows.h"
#include "tarnwick/output/diagnostics.h"
#include "tarnwick/output/text_table.h"

namespace {

constexpr std::size_t lineWidth = 80;

// A player of the pairs: the key names are compared by, and the name as stored in the
// player's first chosen round (as typed until then).
struct VersusPlayer {
    PlayerKey key;
    std::string name;
    bool anyRound = false;
    std::uint64_t rounds = 0;  // of those chosen
};

// The first read keeps the days of as many players as the chart names at most, in the order
// of their first chosen round, with their rounds: when the chosen rounds have no more
// players, the chart's are among them and no other read is needed.
constexpr std::size_t firstReadPlayers = maxChartedPlayers;

// A read of the chosen rounds into the shared days of the players. With room, a player not
// among them yet is added while there are fewer than firstReadPlayers; overflowed says
// whether a round of another player was met then.
void readSharedDays(CourseArchive& archive, const RoundFilter& filter,
                    std::vector<VersusPlayer>& players, bool room, SharedDays& days,
                    bool& overflowed) {
    startSharedDays(days, room ? firstReadPlayers : players.size());
    overflowed = false;
    StoredNameKeys keys;
    // The player of each spelling met lately: the player's place, or noPlayer.
    constexpr std::size_t noPlayer = placeNotLooked - 1;
    SpellingPlaces places;
    const DifferentialPars pars = differentialPars(archive.pars);
    SelectedRounds walk;
    beginSelectedRounds(walk, archive, filter);
    while (nextSelectedRecord(walk)) {
        const RecordedRound round = selectedRecord(walk);
        const std::string_view name = recordedName(round);
        std::size_t& place = spellingSlot(places, recordedSpelling(round)).place;
        if (place == placeNotLooked) {
            const PlayerKey key = storedNameKey(keys, name);
            auto found =
                std::find_if(players.begin(), players.end(),
                             [&](const VersusPlayer& player) { return player.key == key; });
            place = found == players.end() ? noPlayer
                                           : static_cast<std::size_t>(found - players.begin());
        }
        if (place == noPlayer) {
            if (!room || players.size() == firstReadPlayers) {
                overflowed = overflowed || room;
                continue;
            }
            place = players.size();
            players.push_back({storedNameKey(keys, name), std::string(name), false});
        }
        VersusPlayer& player = players[place];
        if (!player.anyRound) {
            player.name = name;
            player.anyRound = true;
        }
        ++player.rounds;
        addRoundToSharedDays(days, place, round, pars);
    }
}

// The chart's players, the ones with most rounds among those chosen (the earlier first on
// equal counts, at most defaultChartedPlayers), and their shared days, with the players'
// places in the days (columns). When the first read met no more players than it kept, they
// are ranked from its counts; else every name is counted as the chart counts them (its
// tally, player_tally.h) and their days read once more.
std::vector<VersusPlayer> playersWithMostRounds(CourseArchive& archive, const RoundFilter& filter,
                                                SharedDays& days,
                                                std::vector<std::size_t>& columns) {
    std::vector<VersusPlayer> first;
    bool overflowed = false;
    readSharedDays(archive, filter, first, true, days, overflowed);
    std::vector<VersusPlayer> players;
    columns.clear();
    if (!overflowed) {
        std::vector<std::uint64_t> rounds;
        rounds.reserve(first.size());
        for (const VersusPlayer& player : first) {
            rounds.push_back(player.rounds);
        }
        for (std::size_t place : mostRoundsFirst(rounds)) {
            if (players.size() < defaultChartedPlayers) {
                players.push_back(first[place]);
                columns.push_back(place);
            }
        }
        return players;
    }
    PlayerTally tally;
    beginTally(tally, defaultChartedPlayers);
    do {
        SelectedRounds walk;
        beginSelectedRounds(walk, archive, filter);
        while (nextSelectedRecord(walk)) {
            const RecordedRound round = selectedRecord(walk);
            tallyRound(tally, recordedName(round));
        }
    } while (endTallyPass(tally));
    for (const TallyEntry& leader : tally.leaders) {
        players.push_back({leader.key, unpackedStoredName(leader.spelling), true});
        columns.push_back(columns.size());
    }
    readSharedDays(archive, filter, players, false, days, overflowed);
    return players;
}

// A pair of players and their head to head, from the first one's side.
struct VersusPair {
    const VersusPlayer* player = nullptr;
    const VersusPlayer* opponent = nullptr;
    HeadToHead result;
};

DataItem pairItem(const VersusPair& pair) {
    const HeadToHead& result = pair.result;
    std::vector<DataItem> lastDays;
    for (const SharedDay& day : result.lastDays) {
        lastDays.push_back({{"date", dataText(isoDate(day.date))},
                            {"total", dataNumber(day.first)},
                            {"opponent_total", dataNumber(day.second)}});
    }
    auto count = [](std::uint64_t value) { return dataNumber(static_cast<std::int64_t>(value)); };
    return {{"player", dataText(cp437AsUtf8(pair.player->name))},
            {"opponent", dataText(cp437AsUtf8(pair.opponent->name))},
            {"days", count(result.days)},
            {"won", count(result.wins)},
            {"tied", count(result.ties)},
            {"lost", count(result.losses)},
            {"net_days", count(result.netDays)},
            {"net_won", count(result.netWins)},
            {"net_tied", count(result.netTies)},
            {"net_lost", count(result.netLosses)},
            {"last_days", dataItems(lastDays)}};
}

// Each of the last days as "1993-07-27 72-74", the totals from the first player's side.
std::vector<std::string> lastDayTexts(const HeadToHead& result) {
    std::vector<std::string> days;
    days.reserve(result.lastDays.size());
    for (const SharedDay& day : result.lastDays) {
        days.push_back(isoDate(day.date) + " " + std::to_string(day.first) + "-" +
                       std::to_string(day.second));
    }
    return days;
}

// "1993-07-27 72-74, 1993-07-24 70-76".
std::string lastDaysText(const HeadToHead& result) {
    std::string text;
    for (const std::string& day : lastDayTexts(result)) {
        text += text.empty() ? "" : ", ";
        text += day;
    }
    return text;
}

// The CSV's last days: the text's, in one field.
DataItem pairRow(const VersusPair& pair) {
    DataItem item = pairItem(pair);
    item.back().value = dataText(lastDaysText(pair.result));
    return item;
}

std::string wonTiedLost(std::uint64_t won, std::uint64_t tied, std::uint64_t lost) {
    return std::to_string(won) + "-" + std::to_string(tied) + "-" + std::to_string(lost);
}

std::string versusText(const std::vector<VersusPair>& pairs) {
    const std::vector<TableColumn> columns = {
        {"Player", Align::left, playerNameWidth},
        {"Opponent", Align::left, playerNameWidth},
        {"Days"},
        {"Won-tied-lost"},
        {"Net days"},
        {"Net won-tied-lost"},
    };
    std::vector<TableRow> rows;
    rows.reserve(pairs.size());
    std::string lastDays;
    for (const VersusPair& pair : pairs) {
        const HeadToHead& result = pair.result;
        const std::string player = cp437AsUtf8(pair.player->name);
        const std::string opponent = cp437AsUtf8(pair.opponent->name);
        rows.push_back({player, opponent, std::to_string(result.days),
                        wonTiedLost(result.wins, result.ties, result.losses),
                        std::to_string(result.netDays),
                        wonTiedLost(result.netWins, result.netTies, result.netLosses)});
        if (!result.lastDays.empty()) {
            // A day and its totals stay on one line.
            std::vector<std::string> pieces = {player, "against", opponent + ",",
                                               "the",  "last",    "days:"};
            const std::vector<std::string> days = lastDayTexts(result);
            for (std::size_t d = 0; d < days.size(); ++d) {
                pieces.push_back(days[d] + (d + 1 < days.size() ? "," : ""));
            }
            lastDays += wrappedPieces(pieces, lineWidth, 2);
        }
    }
    std::string out = textTable(columns, rows);
    if (!lastDays.empty()) {
        out += '\n';
        out += lastDays;
    }
    return out;
}

}  // namespace

void addVersusOptions(CLI::App& command, VersusOptions& options) {
    command.footer(
        "Head to head for each pair of the players named with -p (up to eight), or of the "
        "chart's players: the six with most rounds among those chosen. For the days on which "
        "both played, each one's first round of the day: won, tied and lost by total from the "
        "first player's side (the lower total wins); net, each total less the player's index "
        "against par as it stood before that day, a day on which either has no index yet "
        "counting in gross only; and the last five such days with both totals, newest first. "
        "The figures are those of the chart page's head to head.");
    addCourseArgument(command, options.course);
    addRoundFilterOptions(command, options.rounds);
    command.add_option("--format", options.format, "text (the default), csv or json")
        ->type_name("text|csv|json");
}

int runVersusCommand(const VersusOptions& options) {
    FiguresRun run;
    if (std::optional<int> refused =
            startFiguresRun(run, "versus", options.format, options.rounds, options.course)) {
        return *refused;
    }
    const DataFormat format = run.format;
    const RoundFilter& filter = run.filter;
    CourseArchive& archive = run.archive;
    if (filter.players.size() > maxChartedPlayers) {
        return refuseCommand("versus: at most eight players, not " +
                             std::to_string(filter.players.size()));
    }
    std::vector<VersusPlayer> players;
    SharedDays days;
    std::vector<std::size_t> columns;
    if (filter.players.empty()) {
        players = playersWithMostRounds(archive, filter, days, columns);
    } else {
        for (const NamedPlayer& named : filter.players) {
            players.push_back({named.key, named.typed, false});
            columns.push_back(columns.size());
        }
        bool overflowed = false;
        readSharedDays(archive, filter, players, false, days, overflowed);
    }
    const std::string archiveName = archive.file.name;
    const std::string title = archive.title;
    closeCourseArchive(archive);
    // A player named whose rounds the options leave out, which the walk said in a note, has
    // no pair.
    std::vector<VersusPair> pairs;
    std::vector<PlayerPair> columnPairs;
    for (std::size_t first = 0; first < players.size(); ++first) {
        for (std::size_t second = first + 1; second < players.size(); ++second) {
            if (players[first].anyRound && players[second].anyRound) {
                pairs.push_back({&players[first], &players[second], {}});
                columnPairs.push_back({columns[first], columns[second]});
            }
        }
    }
    std::vector<HeadToHead> results = headToHeads(days, columnPairs);
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        pairs[p].result = std::move(results[p]);
    }
    if (format == DataFormat::text) {
        standardOutputWrite(versusText(pairs));
    } else if (format == DataFormat::json) {
        std::vector<DataItem> items;
        items.reserve(pairs.size());
        for (const VersusPair& pair : pairs) {
            items.push_back(pairItem(pair));
        }
        standardOutputWrite(
            jsonDocument(courseFields(courseDataName(archiveName), title), "pairs", items));
    } else {
        std::vector<DataItem> rows;
        rows.reserve(pairs.size());
        for (const VersusPair& pair : pairs) {
            rows.push_back(pairRow(pair));
        }
        const VersusPlayer nobody;
        standardOutputWrite(csvTable(itemKeys(pairRow({&nobody, &nobody, {}})), rows));
    }
    flushStandardOutput();
    return 0;
}

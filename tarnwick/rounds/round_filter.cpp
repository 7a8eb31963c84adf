// The common options that choose rounds, and the walk over the rounds they choose.
#include "tarnwick/rounds/round_filter.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <span>

#include "tarnwick/output/diagnostics.h"
#include "tarnwick/output/suggested_command.h"
#include "tarnwick/rounds/closest_players.h"

namespace {

// A day of the command line, or why the text is not one; last for --until, where a
// month or a year stands for its last day.
std::string parseDay(const std::string& option, const std::optional<std::string>& text,
                     std::optional<RoundDate>& day, bool last) {
    if (!text) {
        return {};
    }
    day = parseIsoDate(*text, last);
    if (!day) {
        return option + " takes a day as YYYY-MM-DD (or a month YYYY-MM, a year YYYY), not '" +
               *text + "'";
    }
    return {};
}

std::string parsePlayers(const std::vector<std::string>& typed, RoundFilter& filter) {
    for (const std::string& name : typed) {
        if (std::string problem = typedNameProblem(name); !problem.empty()) {
            return problem;
        }
        NamedPlayer player = namedPlayer(name);
        if (std::none_of(filter.players.begin(), filter.players.end(),
                         [&](const NamedPlayer& earlier) { return earlier.key == player.key; })) {
            filter.players.push_back(std::move(player));
        }
    }
    return {};
}

bool narrowsByRound(const RoundFilter& filter) {
    return !filter.players.empty() || filter.since || filter.until;
}

bool datePasses(const RoundFilter& filter, const RoundDate& date) {
    const std::int64_t day = dateOrder(date);
    return (!filter.since || day >= dateOrder(*filter.since)) &&
           (!filter.until || day <= dateOrder(*filter.until));
}

bool dayPasses(const RoundFilter& filter, const RoundTag& tag) {
    return datePasses(filter, RoundDate{tag.year, tag.month, tag.day});
}

// The most stored names whose answer the walk keeps.
constexpr std::size_t namesRemembered = 1024;

// Whether the walk's round passes the players and the days; the name's answer is kept
// for the next rounds of the same name.
bool walkRoundPasses(SelectedRounds& walk) {
    const RoundFilter& filter = *walk.filter;
    if (!narrowsByRound(filter)) {
        return true;
    }
    const std::string& name = walk.round.tag.name;
    auto known = walk.namePassed.find(name);
    if (known == walk.namePassed.end()) {
        if (walk.namePassed.size() == namesRemembered) {
            walk.namePassed.clear();
        }
        known = walk.namePassed.emplace(name, playerSelected(filter, name)).first;
    }
    return known->second && dayPasses(filter, walk.round.tag);
}

// The place among the filter's players of the player whose name is stored, if any.
std::optional<std::size_t> namedPlayerOf(const RoundFilter& filter, const std::string& storedName) {
    const PlayerKey key = storedNameKey(storedName);
    for (std::size_t k = 0; k < filter.players.size(); ++k) {
        if (filter.players[k].key == key) {
            return k;
        }
    }
    return std::nullopt;
}

// " or " between the last two names, ", " between the others.
std::string alternatives(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t k = 0; k < names.size(); ++k) {
        text += k == 0 ? "" : k + 1 == names.size() ? " or " : ", ";
        text += names[k];
    }
    return text;
}

// The place among the filter's players of each stored name, remembered for the few names an
// archive holds; the golfers of a session follow each other, so the last name comes first.
struct PlayersOfNames {
    std::unordered_map<std::string, std::optional<std::size_t>> places;
    std::string lastName;
    std::optional<std::size_t> lastPlace;
    bool anyName = false;
};

std::optional<std::size_t> namedPlayerOf(const RoundFilter& filter, PlayersOfNames& names,
                                         std::string_view storedName) {
    if (names.anyName && storedName == names.lastName) {
        return names.lastPlace;
    }
    names.lastName = storedName;
    auto known = names.places.find(names.lastName);
    if (known == names.places.end()) {
        if (names.places.size() == namesRemembered) {
            names.places.clear();
        }
        known = names.places.emplace(names.lastName, namedPlayerOf(filter, names.lastName)).first;
    }
    names.anyName = true;
    names.lastPlace = known->second;
    return known->second;
}

// The named player and the date of the next round of the archive, read in place.
struct PlayerOfRound {
    std::optional<std::size_t> player;
    RoundDate date;
};

PlayerOfRound readPlayerOfRound(CourseArchive& archive, const RoundFilter& filter,
                                PlayersOfNames& names,
                                std::array<std::uint8_t, roundRecordSize>& spare) {
    const RecordedRound round{readRoundRecord(archive.file, spare)};
    return {namedPlayerOf(filter, names, recordedName(round)),
            RoundDate{recordedYear(round), recordedMonth(round), recordedDay(round)}};
}

// Reads every round for the filter's players: whether each has a stored name, and how many
// of its rounds the days choose; then, when the last N leave some out of several players'
// rounds, reads them again for how many of each the last N keep.
void findNamedPlayers(CourseArchive& archive, const RoundFilter& filter, NamedPlayersFound& found) {
    const std::size_t count = filter.players.size();
    std::vector<std::uint64_t> ofTheDays(count, 0);
    std::vector<bool> stored(count, false);
    PlayersOfNames names;
    std::array<std::uint8_t, roundRecordSize> spare;
    seekArchiveRound(archive, 1);
    for (std::uint64_t number = 1; number <= archive.roundCount; ++number) {
        const PlayerOfRound round = readPlayerOfRound(archive, filter, names, spare);
        if (round.player) {
            stored[*round.player] = true;
            ofTheDays[*round.player] += datePasses(filter, round.date) ? 1 : 0;
        }
    }
    for (std::size_t k = 0; k < count; ++k) {
        if (!stored[k]) {
            stopRefusingCommand(unknownPlayerRefusal(archive, filter.players[k]));
        }
    }
    found.roundsOfTheDays = 0;
    for (const std::uint64_t rounds : ofTheDays) {
        found.roundsOfTheDays += rounds;
    }
    found.chosenRounds = ofTheDays;
    if (count == 1 && filter.last) {
        found.chosenRounds[0] = std::min(ofTheDays[0], *filter.last);
    } else if (filter.last && *filter.last < found.roundsOfTheDays) {
        const std::uint64_t before = found.roundsOfTheDays - *filter.last;
        std::uint64_t passed = 0;
        found.chosenRounds.assign(count, 0);
        seekArchiveRound(archive, 1);
        for (std::uint64_t number = 1; number <= archive.roundCount; ++number) {
            const PlayerOfRound round = readPlayerOfRound(archive, filter, names, spare);
            if (round.player && datePasses(filter, round.date) && passed++ >= before) {
                ++found.chosenRounds[*round.player];
            }
        }
    }
    for (std::size_t k = 0; k < count && !filter.playersOfTheSubcommand; ++k) {
        if (found.chosenRounds[k] == 0) {
            sayNote(archive.file.name + " holds no round of " + filter.players[k].typed +
                    filterDaysInWords(filter) +
                    (ofTheDays[k] > 0 ? " among the last " + std::to_string(*filter.last) : ""));
        }
    }
}

// Puts the walk at the first selected number from walk.next on; false when none is left.
bool moveToSelectedNumber(SelectedRounds& walk) {
    const RoundSelection& numbers = walk.filter->numbers;
    if (numbers.ranges.empty() || roundSelected(numbers, walk.next)) {
        return true;
    }
    for (const RoundRange& range : numbers.ranges) {
        if (range.first > walk.next) {
            walk.next = range.first;
            if (walk.next <= walk.archive->roundCount) {
                seekArchiveRound(*walk.archive, walk.next);
            }
            return true;
        }
    }
    return false;
}

// The walk with ids: every round is read in the order of the file, so that each has its id.
bool nextSelectedRoundWithId(SelectedRounds& walk) {
    const RoundSelection& numbers = walk.filter->numbers;
    std::array<std::uint8_t, roundRecordSize> spare;
    while (walk.next <= walk.archive->roundCount) {
        const std::uint64_t number = walk.next++;
        std::span<const std::uint8_t, roundRecordSize> record =
            readRoundRecord(walk.archive->file, spare);
        const RoundId id = nextRoundId(walk.ids, record);
        if (number < walk.firstChosen ||
            (!numbers.ranges.empty() && !roundSelected(numbers, number))) {
            continue;
        }
        decodeRound(record, walk.round);
        if (!walkRoundPasses(walk)) {
            continue;
        }
        walk.number = number;
        walk.id = id;
        return true;
    }
    return false;
}

}  // namespace

std::string unknownPlayerRefusal(CourseArchive& archive, const NamedPlayer& player) {
    std::string text = archive.file.name + " holds no player named " + player.typed;
    if (archive.roundCount == 0) {
        return text + ": it holds no round";
    }
    const std::vector<std::string> closest = closestStoredNames(archive, player.key);
    return text + (closest.empty()
                       ? "; " + suggestedCommand({"players", archive.course}) + " names them all"
                       : "; did you mean " + alternatives(closest) + "?");
}

void addRoundFilterOptions(CLI::App& command, RoundFilterOptions& options) {
    command
        .add_option("-p,--player", options.players,
                    "Only this player's rounds; give it again for more players. Letter case "
                    "aside, as man tarnwick says")
        ->type_name("NAME")
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    command.add_option("--since", options.since, "Only the rounds added on or after that day")
        ->type_name("YYYY[-MM[-DD]]");
    command.add_option("--until", options.until, "Only the rounds added on or before that day")
        ->type_name("YYYY[-MM[-DD]]");
    command.add_option("--last", options.last, "Only the last N of the rounds chosen")
        ->type_name("N");
}

std::string parseRoundFilter(const RoundFilterOptions& options, RoundFilter& filter) {
    filter = RoundFilter{};
    std::string problem = parsePlayers(options.players, filter);
    if (problem.empty()) {
        problem = parseDay("--since", options.since, filter.since, false);
    }
    if (problem.empty()) {
        problem = parseDay("--until", options.until, filter.until, true);
    }
    if (problem.empty() && filter.since && filter.until &&
        dateOrder(*filter.since) > dateOrder(*filter.until)) {
        problem = "--since " + *options.since + " lies after --until " + *options.until;
    }
    if (problem.empty() && options.last) {
        std::uint64_t last = 0;
        if (!parseWholeNumber(*options.last, last)) {
            problem = "--last takes a whole number, not '" + *options.last + "'";
        }
        filter.last = last;
    }
    return problem;
}

bool playerSelected(const RoundFilter& filter, const std::string& storedName) {
    return filter.players.empty() || namedPlayerOf(filter, storedName).has_value();
}

const NamedPlayersFound& namedPlayersInArchive(CourseArchive& archive, const RoundFilter& filter) {
    NamedPlayersFound& found = filter.found;
    if (!filter.players.empty() && found.archiveName != archive.file.name) {
        findNamedPlayers(archive, filter, found);
        found.archiveName = archive.file.name;
    }
    return found;
}

bool roundPassesFilter(const RoundFilter& filter, const RoundRecord& round) {
    return playerSelected(filter, round.tag.name) && dayPasses(filter, round.tag);
}

std::string filterDaysInWords(const RoundFilter& filter) {
    if (filter.since && filter.until) {
        return " added from " + dateInWords(*filter.since) + " to " + dateInWords(*filter.until);
    }
    if (filter.since) {
        return " added on or after " + dateInWords(*filter.since);
    }
    if (filter.until) {
        return " added on or before " + dateInWords(*filter.until);
    }
    return {};
}

void beginSelectedRounds(SelectedRounds& walk, CourseArchive& archive, const RoundFilter& filter) {
    walk.archive = &archive;
    walk.filter = &filter;
    walk.next = 1;
    walk.skip = 0;
    walk.number = 0;
    walk.withIds = false;
    walk.namePassed.clear();
    const NamedPlayersFound& found = namedPlayersInArchive(archive, filter);
    if (filter.last) {
        std::uint64_t passing = 0;
        if (!filter.players.empty() && filter.numbers.ranges.empty()) {
            passing = found.roundsOfTheDays;
        } else if (narrowsByRound(filter) || !filter.numbers.ranges.empty()) {
            seekArchiveRound(archive, 1);
            while (nextSelectedRound(walk)) {
                ++passing;
            }
            walk.next = 1;
        } else {
            passing = archive.roundCount;
        }
        walk.skip = passing > *filter.last ? passing - *filter.last : 0;
        if (!narrowsByRound(filter) && filter.numbers.ranges.empty()) {
            // Every round passes: the walk starts at the first of the last N.
            walk.next = walk.skip + 1;
            walk.skip = 0;
        }
    }
    if (walk.next <= archive.roundCount) {
        seekArchiveRound(archive, walk.next);
    }
}

void beginSelectedRoundsWithIds(SelectedRounds& walk, CourseArchive& archive,
                                const RoundFilter& filter) {
    walk.archive = &archive;
    walk.filter = &filter;
    walk.next = 1;
    walk.skip = 0;
    walk.number = 0;
    walk.namePassed.clear();
    walk.withIds = true;
    walk.firstChosen = firstOfTheLastChosen(archive, filter);
    // Leaves the file at round 1.
    startRoundIds(walk.ids, archive);
}

bool nextSelectedRound(SelectedRounds& walk) {
    if (walk.withIds) {
        return nextSelectedRoundWithId(walk);
    }
    while (walk.next <= walk.archive->roundCount && moveToSelectedNumber(walk) &&
           walk.next <= walk.archive->roundCount) {
        const std::uint64_t number = walk.next++;
        readRound(walk.archive->file, walk.round);
        if (!walkRoundPasses(walk)) {
            continue;
        }
        if (walk.skip > 0) {
            --walk.skip;
            continue;
        }
        walk.number = number;
        return true;
    }
    return false;
}

std::uint64_t firstOfTheLastChosen(CourseArchive& archive, const RoundFilter& filter) {
    namedPlayersInArchive(archive, filter);
    if (!filter.last) {
        return 1;
    }
    SelectedRounds walk;
    beginSelectedRounds(walk, archive, filter);
    return nextSelectedRound(walk) ? walk.number : archive.roundCount + 1;
}

// The common options that choose rounds, and the walk over the rounds they choose.
#include "tarnwick/rounds/round_filter.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <span>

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

bool dayPasses(const RoundFilter& filter, const RoundTag& tag) {
    const std::int64_t day = dateOrder(RoundDate{tag.year, tag.month, tag.day});
    return (!filter.since || day >= dateOrder(*filter.since)) &&
           (!filter.until || day <= dateOrder(*filter.until));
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
    if (filter.players.empty()) {
        return true;
    }
    const PlayerKey key = storedNameKey(storedName);
    return std::any_of(filter.players.begin(), filter.players.end(),
                       [&](const NamedPlayer& player) { return player.key == key; });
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
    if (filter.last) {
        std::uint64_t passing = 0;
        if (narrowsByRound(filter) || !filter.numbers.ranges.empty()) {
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
    if (!filter.last) {
        return 1;
    }
    SelectedRounds walk;
    beginSelectedRounds(walk, archive, filter);
    return nextSelectedRound(walk) ? walk.number : archive.roundCount + 1;
}

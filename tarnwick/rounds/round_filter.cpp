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
    // An option not given leaves the day unset, which datePasses takes as no bound; an empty text
    // that was given goes on to be refused.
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
        // Names are compared by key, so each player has one place in filter.players and the counts
        // kept by place are not split between two spellings.
        if (std::none_of(filter.players.begin(), filter.players.end(),
                         [&](const NamedPlayer& earlier) { return earlier.key == player.key; })) {
            filter.players.push_back(std::move(player));
        }
    }
    return {};
}

bool narrowsByRound(const RoundFilter& filter) {
    // The numbers and the last N are left out on purpose: they are settled by a round's place in
    // the archive, not by what its record holds.
    return !filter.players.empty() || filter.since || filter.until;
}

bool datePasses(const RoundFilter& filter, const RoundDate& date) {
    const std::int64_t day = dateOrder(date);
    // Both bounds are included, and an unset one passes every date. Comparing by dateOrder rather
    // than by day number lets any stored date be judged, even one with no place on the calendar.
    return (!filter.since || day >= dateOrder(*filter.since)) &&
           (!filter.until || day <= dateOrder(*filter.until));
}

bool recordedDayPasses(const RoundFilter& filter, RecordedRound round) {
    return datePasses(filter,
                      RoundDate{recordedYear(round), recordedMonth(round), recordedDay(round)});
}

// The place among the filter's players of the player whose name is stored, if any.
std::optional<std::size_t> namedPlayerOf(const RoundFilter& filter, std::string_view storedName) {
    const PlayerKey key = storedNameKey(storedName);
    for (std::size_t k = 0; k < filter.players.size(); ++k) {
        if (filter.players[k].key == key) {
            return k;
        }
    }
    return std::nullopt;
}

// The place of a stored name that is none of the filter's players.
constexpr std::size_t notNamed = placeNotLooked - 1;

// The place among the filter's players of the round's player, or notNamed; each spelling
// met lately is looked up once.
std::size_t namedPlaceOf(const RoundFilter& filter, SpellingPlaces& places, RecordedRound round) {
    SpellingSlot& slot = spellingSlot(places, recordedSpelling(round));
    // A name that is no player's is remembered too, as notNamed, which differs from placeNotLooked
    // so that it is not looked up again. The places hold for one filter's list of players only.
    if (slot.place == placeNotLooked) {
        const std::optional<std::size_t> place = namedPlayerOf(filter, recordedName(round));
        slot.place = place ? *place : notNamed;
    }
    return slot.place;
}

// Whether the walk's round passes the players and the days, when they narrow the rounds.
bool walkRecordPasses(SelectedRounds& walk, RecordedRound round) {
    const RoundFilter& filter = *walk.filter;
    // The empty list is tested first, because with no players every name would come back as
    // notNamed and every round would fail.
    if (!filter.players.empty() && namedPlaceOf(filter, walk.namePlaces, round) == notNamed) {
        return false;
    }
    return recordedDayPasses(filter, round);
}

// " or " between the last two names, ", " between the others.
std::string alternatives(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t k = 0; k < names.size(); ++k) {
        // Three names give "A, B or C", two give "A or B", and one stands alone.
        text += k == 0 ? "" : k + 1 == names.size() ? " or " : ", ";
        text += names[k];
    }
    return text;
}

// Reads every round for the filter's players: whether each has a stored name, and how many
// of its rounds the days choose; then, when the last N leave some out of several players'
// rounds, reads them again for how many of each the last N keep.
void findNamedPlayers(CourseArchive& archive, const RoundFilter& filter, NamedPlayersFound& found) {
    // Every vector here is indexed by the player's place in filter.players, the order in which
    // NamedPlayersFound promises its counts.
    const std::size_t count = filter.players.size();
    std::vector<std::uint64_t> ofTheDays(count, 0);
    std::vector<bool> stored(count, false);
    SpellingPlaces names;
    std::array<std::uint8_t, roundRecordSize> spare;
    seekArchiveRound(archive, 1);
    for (std::uint64_t number = 1; number <= archive.roundCount; ++number) {
        const RecordedRound round{readRoundRecord(archive.file, spare)};
        const std::size_t player = namedPlaceOf(filter, names, round);
        if (player != notNamed) {
            // Set before the days are looked at: a player whose rounds all lie outside the days is
            // known, and gets a note below rather than a refusal.
            stored[player] = true;
            ofTheDays[player] += recordedDayPasses(filter, round) ? 1 : 0;
        }
    }
    for (std::size_t k = 0; k < count; ++k) {
        if (!stored[k]) {
            // The program stops here at the first unknown player, so no walk starts with a name
            // that matches nothing.
            stopRefusingCommand(unknownPlayerRefusal(archive, filter.players[k]));
        }
    }
    found.roundsOfTheDays = 0;
    for (const std::uint64_t rounds : ofTheDays) {
        found.roundsOfTheDays += rounds;
    }
    found.chosenRounds = ofTheDays;
    // For one player the last N are simply its own last N, so the smaller count is the answer and
    // no second reading is needed.
    if (count == 1 && filter.last) {
        found.chosenRounds[0] = std::min(ofTheDays[0], *filter.last);
    } else if (filter.last && *filter.last < found.roundsOfTheDays) {
        // Of 10 rounds that the days choose, --last 3 leaves out the first 7, so only the eighth
        // to the tenth are counted to their players.
        const std::uint64_t before = found.roundsOfTheDays - *filter.last;
        std::uint64_t passed = 0;
        found.chosenRounds.assign(count, 0);
        seekArchiveRound(archive, 1);
        for (std::uint64_t number = 1; number <= archive.roundCount; ++number) {
            const RecordedRound round{readRoundRecord(archive.file, spare)};
            const std::size_t player = namedPlaceOf(filter, names, round);
            // The increment must stay the last condition: passed then counts only rounds of the
            // named players within the days, the same rounds that roundsOfTheDays counted.
            if (player != notNamed && recordedDayPasses(filter, round) && passed++ >= before) {
                ++found.chosenRounds[player];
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
    // The ranges must stand in ascending order, as the first one that begins after walk.next is
    // taken for the nearest. With ranges 3 to 5 and 9 to 9, a walk at 6 moves to 9.
    for (const RoundRange& range : numbers.ranges) {
        if (range.first > walk.next) {
            walk.next = range.first;
            // A range may begin past the archive's end; there is then nothing to seek, and the
            // caller tests walk.next again before it reads.
            if (walk.next <= walk.archive->roundCount) {
                seekArchiveRound(*walk.archive, walk.next);
            }
            return true;
        }
    }
    return false;
}

// The walk with ids: every round is read in the order of the file, so that each has its id.
bool nextSelectedRecordWithId(SelectedRounds& walk) {
    const RoundSelection& numbers = walk.filter->numbers;
    while (walk.next <= walk.archive->roundCount) {
        const std::uint64_t number = walk.next++;
        const RecordedRound round{readRoundRecord(walk.archive->file, walk.spare)};
        // The id is made before any test can pass the round over, since later ids depend on every
        // earlier round; moving this below the tests would change them.
        const RoundId id = nextRoundId(walk.ids, round.bytes);
        // The last N are applied through firstChosen here, not through walk.skip, which stays 0 in
        // a walk with ids.
        if (number < walk.firstChosen ||
            (!numbers.ranges.empty() && !roundSelected(numbers, number))) {
            continue;
        }
        if (walk.narrows && !walkRecordPasses(walk, round)) {
            continue;
        }
        walk.number = number;
        walk.id = id;
        walk.record = round.bytes.data();
        return true;
    }
    return false;
}

}  // namespace

std::string unknownPlayerRefusal(CourseArchive& archive, const NamedPlayer& player) {
    std::string text = archive.file.name + " holds no player named " + player.typed;
    // An empty archive has no names to suggest, so this answer comes before the search for close
    // ones.
    if (archive.roundCount == 0) {
        return text + ": it holds no round";
    }
    // This search reads the archive's rounds, so a caller that goes on reading must seek again.
    const std::vector<std::string> closest = closestStoredNames(archive, player.key);
    return text + (closest.empty()
                       ? "; " + suggestedCommand({"players", archive.course}) + " names them all"
                       : "; did you mean " + alternatives(closest) + "?");
}

void addRoundFilterOptions(CLI::App& command, RoundFilterOptions& options) {
    // Each -p takes exactly one name, so a word after it is left for the other arguments, and
    // TakeAll gathers the names of repeated options instead of keeping one.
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
    // Starts from a fresh filter, which also clears found, so that an answer about an archive does
    // not outlive the players it was found for.
    filter = RoundFilter{};
    std::string problem = parsePlayers(options.players, filter);
    // The later options are read only while no problem is found, so the sentence returned is about
    // the first one that fails.
    if (problem.empty()) {
        problem = parseDay("--since", options.since, filter.since, false);
    }
    if (problem.empty()) {
        problem = parseDay("--until", options.until, filter.until, true);
    }
    // The same day on both sides is allowed, and --since 1993 --until 1993 is the whole year, from
    // 1 January to 31 December.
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
    // The answer is kept under the archive's file name, so another archive is read anew. Without
    // players nothing is read and found stays as it was. When rounds are read the file is left
    // elsewhere, so callers seek afterwards.
    if (!filter.players.empty() && found.archiveName != archive.file.name) {
        findNamedPlayers(archive, filter, found);
        found.archiveName = archive.file.name;
    }
    return found;
}

// Judges a decoded round by the same rules as walkRecordPasses, which reads the record in place; a
// change to one must be made to the other, or the export and the walks would choose different
// rounds.
bool roundPassesFilter(const RoundFilter& filter, const RoundRecord& round) {
    return playerSelected(filter, round.tag.name) &&
           datePasses(filter, RoundDate{round.tag.year, round.tag.month, round.tag.day});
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
    // Cleared before the count below, which calls nextSelectedRecord and must take the way without
    // ids even if the walk was used with them before.
    walk.withIds = false;
    walk.narrows = narrowsByRound(filter);
    // Places remembered from an earlier walk may belong to another filter's players.
    forgetSpellingPlaces(walk.namePlaces);
    // Comes before any seek of this walk, as it may read through the whole file.
    const NamedPlayersFound& found = namedPlayersInArchive(archive, filter);
    if (filter.last) {
        std::uint64_t passing = 0;
        // With players and no ranges the count is already known, which saves a reading of the
        // archive. With ranges it cannot serve, since it takes no account of the numbers.
        if (!filter.players.empty() && filter.numbers.ranges.empty()) {
            passing = found.roundsOfTheDays;
        } else if (narrowsByRound(filter) || !filter.numbers.ranges.empty()) {
            seekArchiveRound(archive, 1);
            // Counts by running the walk itself while skip is still 0, so exactly the rounds that
            // it would yield are counted; next is then set back for the real walk.
            while (nextSelectedRecord(walk)) {
                ++passing;
            }
            walk.next = 1;
        } else {
            passing = archive.roundCount;
        }
        // With 50 rounds passing, --last 20 skips 30. When N is no less than the count nothing is
        // skipped, and the unsigned subtraction cannot wrap.
        walk.skip = passing > *filter.last ? passing - *filter.last : 0;
        if (!narrowsByRound(filter) && filter.numbers.ranges.empty()) {
            // Every round passes: the walk starts at the first of the last N.
            walk.next = walk.skip + 1;
            walk.skip = 0;
        }
    }
    // With --last 0 and nothing else chosen, next is one past the last round: nothing is sought
    // and the walk yields nothing.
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
    forgetSpellingPlaces(walk.namePlaces);
    walk.narrows = narrowsByRound(filter);
    walk.withIds = true;
    // Must come before the ids are started, because it runs a walk of its own over the same file
    // and would leave the position wrong for them.
    walk.firstChosen = firstOfTheLastChosen(archive, filter);
    // Leaves the file at round 1.
    startRoundIds(walk.ids, archive);
}

bool nextSelectedRecord(SelectedRounds& walk) {
    if (walk.withIds) {
        return nextSelectedRecordWithId(walk);
    }
    // The end is tested twice, as moveToSelectedNumber may carry walk.next past the last round.
    while (walk.next <= walk.archive->roundCount && moveToSelectedNumber(walk) &&
           walk.next <= walk.archive->roundCount) {
        const std::uint64_t number = walk.next++;
        const RecordedRound round{readRoundRecord(walk.archive->file, walk.spare)};
        if (walk.narrows && !walkRecordPasses(walk, round)) {
            continue;
        }
        // Only rounds that passed the numbers, the players and the days reach this, so skip counts
        // down the same rounds that were counted at the start.
        if (walk.skip > 0) {
            --walk.skip;
            continue;
        }
        walk.number = number;
        walk.record = round.bytes.data();
        return true;
    }
    return false;
}

bool nextSelectedRound(SelectedRounds& walk) {
    if (!nextSelectedRecord(walk)) {
        return false;
    }
    // Decodes at once from the record in place, so walk.round stays usable after the record's
    // bytes are replaced by the next reading.
    decodeRound(selectedRecord(walk).bytes, walk.round);
    return true;
}

std::uint64_t firstOfTheLastChosen(CourseArchive& archive, const RoundFilter& filter) {
    // Asked even without --last, so that an unknown player is refused for readers that run no
    // walk.
    namedPlayersInArchive(archive, filter);
    if (!filter.last) {
        return 1;
    }
    SelectedRounds walk;
    beginSelectedRounds(walk, archive, filter);
    // The first round yielded is the first of the last N. When none is yielded the result is one
    // past the end, a number that no round has, so a reader comparing numbers with it chooses
    // nothing.
    return nextSelectedRecord(walk) ? walk.number : archive.roundCount + 1;
}

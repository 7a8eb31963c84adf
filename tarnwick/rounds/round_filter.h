// The rounds a subcommand of tarnwick reads: those of the named players (matched by the
// rule of common/player_names.h), added within a span of days, and of those the last N;
// for remove, the rounds of its numbers. One set of options on the command line
// (-p/--player NAME, given again for more players, --since DAY and --until DAY, both
// included, and --last N), one parser of them, and one walk over the archive that yields
// the rounds they select, so that the same options mean the same rounds in list, export,
// chart and every later subcommand:
//
//     RoundFilter filter;
//     if (std::string problem = parseRoundFilter(options.rounds, filter); !problem.empty())
//         return refuseCommand("list: " + problem);
//     ... open the archive ...
//     SelectedRounds walk;
//     beginSelectedRounds(walk, archive, filter);
//     while (nextSelectedRound(walk)) { use walk.number and walk.round }
//
// or, for a reader of the rounds' fields in place (golf/files/records_file.h), without
// decoding them:
//
//     while (nextSelectedRecord(walk)) { use walk.number and selectedRecord(walk) }
//
// The walk reads the archive from where its first selected round can lie; with --last and
// a player or a day it first counts the rounds that pass, so that memory never grows with
// the archive. Begun with ids, it reads every round from round 1 and gives each selected
// round's id too (round_id.h: an id depends on the earlier rounds, whatever is selected).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/player_names.h"
#include "golf/files/records_file.h"
#include "tarnwick/archive/course_archive.h"
#include "tarnwick/rounds/round_dates.h"
#include "tarnwick/rounds/round_id.h"
#include "tarnwick/rounds/round_selection.h"
#include "tarnwick/rounds/spelling_places.h"

namespace CLI {
class App;
}

// The common options as typed.
struct RoundFilterOptions {
    std::vector<std::string> players;
    std::optional<std::string> since;  // none: from the first round
    std::optional<std::string> until;  // none: to the last round
    std::optional<std::string> last;   // none: every round that passes
};

// What the archive holds of the players a filter names: for each of the filter's players,
// in their order, how many of its rounds the options choose, and how many rounds of them
// all the days choose before the last N are taken. Found once, by the first walk over the
// archive.
struct NamedPlayersFound {
    std::string archiveName;  // the records file it was found in; empty before
    std::vector<std::uint64_t> chosenRounds;
    std::uint64_t roundsOfTheDays = 0;
};

// What the options select.
struct RoundFilter {
    // The players as typed, with their keys, one name for each (a name that matches an
    // earlier one is left out); none: every player.
    std::vector<NamedPlayer> players;
    std::optional<RoundDate> since;  // rounds added on or after this day
    std::optional<RoundDate> until;  // rounds added on or before this day
    std::optional<std::uint64_t> last;
    RoundSelection numbers;  // no ranges: every number
    // Whether the players were chosen by the subcommand rather than typed (card's round's
    // player): one whose rounds the options leave out is then no note.
    bool playersOfTheSubcommand = false;
    // The answer of the archive about the players, which the first walk over it finds and
    // every later one uses (namedPlayersInArchive).
    mutable NamedPlayersFound found;
};

// Adds -p/--player, --since, --until and --last to the subcommand.
void addRoundFilterOptions(CLI::App& command, RoundFilterOptions& options);

// Reads the options into the filter. Returns an empty text when every option holds, else
// the sentence that says which does not: a name that cannot be a player's
// (typedNameProblem), a day that is not YYYY-MM-DD, YYYY-MM or YYYY (an empty one
// included) or a --since after the --until, a --last that is not a whole number. A month
// or a year is its first day in --since and its last in --until.
std::string parseRoundFilter(const RoundFilterOptions& options, RoundFilter& filter);

// Whether a stored name is one of the filter's players (every name when none is named).
bool playerSelected(const RoundFilter& filter, const std::string& storedName);
// Whether a round passes the players and the days of the filter (its number and the last
// N aside).
bool roundPassesFilter(const RoundFilter& filter, const RoundRecord& round);
// The filter's days in words, to follow "no round": " added on or after 4 July 1993",
// " added on or before ...", " added from ... to ...", or nothing.
std::string filterDaysInWords(const RoundFilter& filter);

// The answer of the open archive about the players the filter names, which every walk asks
// for first. The first time it is asked for an archive it reads every round, when the
// filter names players: a name that matches no stored name stops the program as a refusal
// (stopRefusingCommand) with the sentence that names it and the nearest stored names,
// "HILL.REC holds no player named alcie; did you mean ALICE?"; a player none of whose
// rounds the options choose is said in a note, "HILL.REC holds no round of ann added on or
// after 4 July 1993", and leaves the result without that player, which is no error.
const NamedPlayersFound& namedPlayersInArchive(CourseArchive& archive, const RoundFilter& filter);

// The sentence that refuses a player whom no stored name matches, as namedPlayersInArchive
// and rename say it: "HILL.REC holds no player named alcie; did you mean ALICE?", the
// nearest stored names (closest_players.h), or "...; tarnwick players HILL names them all"
// when none is near, or "...: it holds no round". Reads the open archive's rounds.
std::string unknownPlayerRefusal(CourseArchive& archive, const NamedPlayer& player);

// A walk over the rounds of an open archive that a filter selects, in the order of the
// archive.
struct SelectedRounds {
    CourseArchive* archive = nullptr;
    const RoundFilter* filter = nullptr;
    std::uint64_t next = 1;    // the number of the record read next
    std::uint64_t skip = 0;    // rounds that pass but lie before the last N
    std::uint64_t number = 0;  // the round just yielded (1 for the first record)
    RoundRecord round;         // decoded by nextSelectedRound
    // The record of the round just yielded by nextSelectedRecord, where it stands: in the
    // file's buffer, or in spare when the buffer does not hold the whole of it.
    const std::uint8_t* record = nullptr;
    std::array<std::uint8_t, roundRecordSize> spare{};
    // With ids: the ids of the archive, made for every round read, the id of the round just
    // yielded, and the first number that the last N leave in.
    bool withIds = false;
    RoundIds ids;
    RoundId id;
    std::uint64_t firstChosen = 1;
    // Whether the filter's players or days narrow the rounds, and the place among its
    // players of each spelling met lately.
    bool narrows = false;
    SpellingPlaces namePlaces;
};

// Starts the walk at the first round that can be selected (counting the rounds that pass
// first when the last N of them are asked for and a day narrows them; the players'
// rounds are counted by namedPlayersInArchive).
void beginSelectedRounds(SelectedRounds& walk, CourseArchive& archive, const RoundFilter& filter);
// The same walk over the same rounds, which reads every round from round 1 and sets
// walk.id to each yielded round's id.
void beginSelectedRoundsWithIds(SelectedRounds& walk, CourseArchive& archive,
                                const RoundFilter& filter);
// Reads on to the next selected round, which walk.number and walk.round then hold; false
// after the last one.
bool nextSelectedRound(SelectedRounds& walk);
// The same walk, the round read in place: walk.number and its record (selectedRecord),
// which stays valid until the walk reads on; walk.round is left as it was.
bool nextSelectedRecord(SelectedRounds& walk);
inline RecordedRound selectedRecord(const SelectedRounds& walk) {
    return RecordedRound{
        std::span<const std::uint8_t, roundRecordSize>(walk.record, roundRecordSize)};
}

// For a reader that goes through every round itself (the export, which numbers every
// round's id) and chooses them by roundPassesFilter: the number of the first round that
// the last N leave in, 1 without --last, one past the last round when none is left. It
// asks namedPlayersInArchive first, as a walk does.
std::uint64_t firstOfTheLastChosen(CourseArchive& archive, const RoundFilter& filter);

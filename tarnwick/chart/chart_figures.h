// The figures that the chart page draws, gathered from the rounds of an archive one at a
// time, so that an archive of any size is never held in memory. When no player is named,
// the first pass gathers the figures of the first eight players it meets; when the rounds
// hold no other, the six of them with most rounds are charted and no other pass is needed.
// A round of a ninth player ends that: the pass then counts each player's rounds
// (player_tally.h: more passes when there are more names than its table takes) and a last
// one gathers the figures of the six with most, so that memory does not grow with the
// number of names. Each player's rounds go through CARDBOOK's own accumulation (the walk's
// tally of rounds read in place, tallyRecordedRound, into a StatsTotals of the player's
// own), so that every average on the page is the one CARDBOOK's reports print for the
// same rounds, and the rounds that enter one of its Hall of Fame clubs are those its own
// rules put there. Each player's summary and index against par are those of tarnwick
// players (player_summary.h). Used by the chart command, which reads the archive, and by
// the charts of the page.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/player_names.h"
#include "golf/files/records_file.h"
#include "golf/stats/round_accumulation.h"
#include "golf/stats/stats_totals.h"
#include "tarnwick/figures/head_to_head.h"
#include "tarnwick/figures/player_summary.h"
#include "tarnwick/figures/player_tally.h"
#include "tarnwick/rounds/round_dates.h"
#include "tarnwick/rounds/spelling_places.h"

// The most players a page charts when they are named, and how many of those with most
// rounds it charts when none is.
inline constexpr std::size_t maxChartedPlayers = 8;
inline constexpr std::size_t defaultChartedPlayers = 6;
// The players' colours (chart_style.h). The first golfers of the archive, in the order of
// their first round, have one each, the same on every page of the archive.
inline constexpr std::size_t playerColourCount = 8;
// Up to this many rounds in all, the scoring chart draws every round as a point; above
// it, each player's average of each month.
inline constexpr std::size_t singleRoundLimit = 3000;

// A sum of round totals and their number, over a month or a year.
struct TotalsCell {
    std::int64_t sum = 0;
    std::int64_t count = 0;
};

// One round on the time axis.
struct RoundPoint {
    RoundDate date;
    std::uint16_t total = 0;
    // The Hall of Fame clubs the round entered, in words ("No Bogeys Club"); empty for
    // most rounds.
    std::string fame;
};

// A player's index against par after a round with a calendar date.
struct IndexPoint {
    RoundDate date;
    std::int32_t tenths = 0;
};

// Everything gathered for one player.
struct PlayerFigures {
    std::string name;        // as stored in the player's first round (as typed until then)
    PlayerKey key;           // the name as names are compared (common/player_names.h)
    std::size_t colour = 0;  // index into the players' colours, set by finishChartFigures
    // CARDBOOK's accumulators over the player's rounds. The page shows no round lists:
    // the club lists, once read for the round just added, are emptied and the tie lists
    // cut to their newest entry, so that they do not grow with the archive. The per-hole
    // figures are tallied (scores) until finishChartFigures adds them.
    StatsTotals totals;
    std::unique_ptr<ScoreTally> scores;
    std::size_t listedRounds = 0;  // totals.listedRounds after the last round's trim
    // Holes finished 4 or more under par, which CARDBOOK counts among its "others"
    // together with those 4 or more over par; the score classes tell them apart. Set by
    // finishChartFigures.
    std::int32_t farUnderPar[holeCount + 1] = {};
    std::map<std::int32_t, TotalsCell> months;  // by monthKey, set by finishChartFigures
    // Until then each month of the calendar, from firstCalendarMonth; and the month of the
    // player's last dated round: rounds come in runs of the same month.
    std::vector<TotalsCell> calendarCells;
    std::int32_t lastMonthKey = -1;
    TotalsCell* lastMonth = nullptr;
    // Each round with a calendar date, in the order of the archive, while the player has
    // at most singleRoundLimit of them; beyond that only the months are kept.
    std::vector<RoundPoint> points;
    bool pointsDropped = false;
    // The Hall of Fame rounds of each month, by monthKey.
    std::map<std::int32_t, std::uint32_t> famedMonths;
    // The rounds, average, best and worst, and the index against par.
    PlayerSummary summary;
    // The index after each dated round from the third on, while the points are kept; and
    // after the last round of each month (in the order of the archive), by monthKey, in
    // tenths. Until finishChartFigures reckons those, the differentials they are made of,
    // for each month of the calendar from firstCalendarMonth (none noted: no differential).
    std::vector<IndexPoint> indexPoints;
    std::map<std::int32_t, std::int32_t> indexMonths;
    std::vector<RecentDifferentials> monthEnds;
    std::int32_t indexMonthKey = -1;  // the month of the last dated round
    // Whether that month's differentials are noted already: before a round off the
    // calendar that followed its last round, which is in no month.
    bool monthEndNoted = false;
    std::uint64_t undatedRounds = 0;  // a month or day outside the calendar
    RoundDate firstDate;              // of the rounds with a calendar date
    RoundDate lastDate;
};

// A player's name and number of rounds, for choosing the players to chart.
struct PlayerRounds {
    std::string name;  // as stored in the player's first round
    PlayerKey key;     // the name as names are compared
    std::uint64_t rounds = 0;
};

// What the page is asked to show. The caller chooses the rounds and adds only those
// (tarnwick/rounds/round_filter.h); the days and the last N are here for the page to name.
struct ChartSelection {
    // The players to chart, at most maxChartedPlayers, as typed with their keys
    // (common/player_names.h); none: the players with the most rounds.
    std::vector<NamedPlayer> players;
    std::optional<RoundDate> since;       // the rounds added on or after this day
    std::optional<RoundDate> until{};     // the rounds added on or before this day
    std::optional<std::uint64_t> last{};  // the last N of them
};

struct ChartFigures {
    std::string courseTitle;
    HoleCard parCard;
    DifferentialPars differentialPars;  // of parCard
    ChartSelection selection;

    // While no player is named: the first pass, which gathers the figures of the first
    // maxChartedPlayers players of the chosen rounds as it meets them, with the place of
    // each one's first round among the rounds of the pass (firstRounds); and the passes that
    // count every player's rounds, from a round of one more player on.
    bool gatheringFirst = false;
    std::vector<std::uint64_t> firstRounds;  // [player]
    std::uint64_t roundsOfThePass = 0;
    bool tallying = false;
    PlayerTally tally;
    // Whether the rounds added are every round of the archive, in its order (no player, no
    // day and no last N chosen): its first players are then those the first pass meets.
    bool everyRound = false;

    // The first playerColourCount players of the archive (their keys, common/player_names.h),
    // in the order of their first round, noted from the first rounds of the archive
    // whatever the selection (noteArchivePlayer); and the spellings already seen of them.
    std::vector<PlayerKey> colourKeys;
    std::vector<std::uint64_t> colourSpellings;  // packedStoredName

    // The players whose figures are gathered, in the order shown: the named ones, or the
    // defaultChartedPlayers with most rounds. A deque, so that a player stays where it is (and its
    // lastMonth valid) while others are added.
    std::deque<PlayerFigures> players;
    // The players of the tally not charted, most first: the first maxListedOthers of them,
    // and how many more there are.
    std::vector<PlayerRounds> others;
    std::uint64_t unlistedOthers = 0;
    // The place among players of each spelling met lately.
    SpellingPlaces playerPlaces;
    StoredNameKeys nameKeys;  // the key of each stored spelling, made once

    // Each charted player's first round of each day, for head to head.
    SharedDays sharedDays;

    std::uint64_t archiveRounds = 0;  // every round of the archive, set by the caller

    // Set by finishChartFigures.
    std::vector<std::size_t> charted;  // indexes into players, in the order shown
    std::uint64_t chartedRounds = 0;
    std::uint64_t undatedRounds = 0;
    bool monthly = false;   // the scoring chart draws months rather than rounds
    bool anyDated = false;  // a charted round has a calendar date
    RoundDate firstDate;    // of the charted rounds with a calendar date
    RoundDate lastDate;
};

// Starts the figures of an archive with this header. Named players are created at once,
// so that they keep their order and a name without rounds is seen; without any, the first
// pass counts the players' rounds.
void beginChartFigures(ChartFigures& figures, const std::string& courseTitle,
                       const HoleCard& parCard, const ChartSelection& selection);
// Whether the first players of the archive, who keep their colours on every page, are still
// to be noted; and notes the player of the next round of the archive, in the order of the
// file and whatever the selection, until they are.
bool needsArchiveColours(const ChartFigures& figures);
void noteArchivePlayer(ChartFigures& figures, RecordedRound round);
// Adds one stored round of those chosen, read from its record, in the order of the archive.
void addRoundToChart(ChartFigures& figures, RecordedRound round);
// Whether the rounds are to be added once more, after beginNextPass. The caller feeds
// every round again, as often as it takes:
//     begin; add each round; while (needsAnotherPass) { beginNextPass; add each round }
//     finish
bool needsAnotherPass(const ChartFigures& figures);
// Starts the next pass: one that counts the rest of the names, or, once every name is
// counted, the one that gathers the figures of the six players with most rounds (the
// earlier first on equal counts).
void beginNextPass(ChartFigures& figures);
// Ranks the charted players' holes as CARDBOOK's totals report does, gives each player a
// colour, and settles how the scoring chart draws. A player among the first
// playerColourCount of the archive has the colour of that place; any other takes the
// first colour that no charted player has.
void finishChartFigures(ChartFigures& figures);

// The players shown, in order.
std::vector<const PlayerFigures*> chartedPlayers(const ChartFigures& figures);
// The players counted but not shown, with the most rounds first (none when players are
// named): at most maxListedOthers of them, and the number of the others beyond those.
const std::vector<PlayerRounds>& otherPlayers(const ChartFigures& figures);
std::uint64_t unlistedOtherPlayers(const ChartFigures& figures);

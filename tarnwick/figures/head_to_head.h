// Head to head of two players, which the chart page shows for each pair of its players
// and which any other view of the pairs can take as it is: the days on which both played,
// each one's first round of the day in the order of the archive, won, tied or lost by
// total (the lower total wins), gross and net, and the latest days with both totals.
//
//   gross  the two totals
//   net    each total less the player's index against par (par_index.h) as it stood
//          before that round, in tenths as the index is shown; a day on which either
//          has no index yet (fewer than 3 rounds before it) is compared in gross only
//
// The rounds are added one at a time in the order of the archive, every round of each
// player, also one whose date is not on the calendar (it counts in the index but is on
// no day). The first rounds are kept per calendar day, so that the room they take is
// bounded by the calendar, not by the archive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "golf/files/records_file.h"
#include "tarnwick/figures/par_index.h"
#include "tarnwick/rounds/round_dates.h"

// Each player's first round of each day, by day, made at the first round; and each
// player's differentials so far.
struct SharedDays {
    std::size_t players = 0;
    std::vector<std::uint16_t> firstTotals;    // [day * players + player]
    std::vector<std::int32_t> indexBefore;     // the index before that round, in tenths
    std::vector<OrderedDifferentials> recent;  // [player]
    // The days that hold a round, from the first to the last; none while first > last.
    std::size_t firstDay = 1;
    std::size_t lastDay = 0;
};

// Starts the days of players players (0 to players - 1); fewer than two share none.
void startSharedDays(SharedDays& days, std::size_t players);
// Adds the player's next round in the order of the archive, read from its record; pars are
// the course's.
void addRoundToSharedDays(SharedDays& days, std::size_t player, RecordedRound round,
                          const DifferentialPars& pars);
// The same for a round of this date, total and differential (parDifferential).
void noteDayRound(SharedDays& days, const RoundDate& date, std::size_t player, std::uint32_t total,
                  std::int32_t differential);
// Keeps the days of some of the players only, kept[k] becoming player k: the same head to
// head as had only those players' rounds been added.
void keepDaysOfPlayers(SharedDays& days, const std::vector<std::size_t>& kept);

inline constexpr std::size_t headToHeadLastDays = 5;

struct SharedDay {
    RoundDate date;
    std::uint32_t first = 0;   // the first player's total
    std::uint32_t second = 0;  // the second's
};

// From the first player's side: wins are days on which the first had the lower total.
struct HeadToHead {
    std::uint64_t days = 0;
    std::uint64_t wins = 0;
    std::uint64_t ties = 0;
    std::uint64_t losses = 0;
    // The days on which both had an index, compared net.
    std::uint64_t netDays = 0;
    std::uint64_t netWins = 0;
    std::uint64_t netTies = 0;
    std::uint64_t netLosses = 0;
    std::vector<SharedDay> lastDays;  // the latest, at most headToHeadLastDays, newest first
};

HeadToHead headToHead(const SharedDays& days, std::size_t first, std::size_t second);
// The head to head of each pair, from one read of the days.
struct PlayerPair {
    std::size_t first = 0;
    std::size_t second = 0;
};
std::vector<HeadToHead> headToHeads(const SharedDays& days, const std::vector<PlayerPair>& pairs);

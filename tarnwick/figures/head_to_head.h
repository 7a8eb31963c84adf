// Head to head of the players on the chart page: the days on which two of them both
// played, each one's first round of the day in the order of the archive, won, tied or
// lost by total (the lower total wins). The first rounds are kept per calendar day, so
// that the room they take is bounded by the calendar, not by the archive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tarnwick/rounds/round_dates.h"

// Each player's total of the first round of each day, by day; made at the first round.
struct SharedDays {
    std::size_t players = 0;
    std::vector<std::uint16_t> firstTotals;  // [day * players + player]
};

void startSharedDays(SharedDays& days, std::size_t players);
// Notes a round of a player (0 to players - 1) in the order of the archive; a round whose
// date is not on the calendar (chart_dates.h) is not placed on any day.
void noteDayRound(SharedDays& days, const RoundDate& date, std::size_t player, std::uint32_t total);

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
    std::vector<SharedDay> lastDays;  // the latest, at most headToHeadLastDays, newest first
};

HeadToHead headToHead(const SharedDays& days, std::size_t first, std::size_t second);

// A player's rounds period by period, for tarnwick trend: for each year or month with
// rounds of the player, the rounds, their average and best total (player_summary.h, as
// tarnwick players sums up the same rounds), and the index against par (par_index.h) as it
// stood after the player's last round of the period in the order of the archive, reckoned
// from all the player's rounds up to it, as players reckons it. A round whose date is not
// on the calendar (round_dates.h) counts in the index but in no period. Rounds are added one
// at a time in the order of the archive; a player keeps a few figures for each period, so
// that the room does not grow with the rounds.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "golf/files/records_file.h"
#include "tarnwick/figures/player_summary.h"

enum class TrendPeriod { year, month };

struct PeriodFigures {
    PlayerSummary rounds;            // the period's rounds
    RecentDifferentials indexAfter;  // the player's, after the period's last round
};

struct PlayerTrend {
    PlayerSummary all;  // every round of the player, as players sums them up
    // By period: the year, or the month as monthKey gives it.
    std::map<std::int32_t, PeriodFigures> periods;
    PeriodFigures* lastPeriod = nullptr;  // rounds come in runs of the same period
    std::int32_t lastKey = 0;
};

void addRoundToTrend(PlayerTrend& trend, TrendPeriod by, const RoundRecord& round,
                     const HoleCard& pars);

// A period in data: "1991" or "1991-07".
std::string periodText(TrendPeriod by, std::int32_t key);
// The index after the period, none below 3 rounds.
std::optional<ParIndex> periodIndex(const PeriodFigures& period);
// The average of the period's totals in tenths, as summaryAverage rounds it.
std::int64_t periodAverageTenths(const PeriodFigures& period);

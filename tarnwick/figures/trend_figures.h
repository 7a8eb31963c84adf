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
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "golf/files/records_file.h"
#include "tarnwick/figures/player_summary.h"

enum class TrendPeriod { year, month };

struct PeriodFigures {
    PlayerSummary rounds;            // the period's rounds, their index aside
    RecentDifferentials indexAfter;  // the player's, after the period's last round
};

struct PlayerTrend {
    PlayerSummary all;  // every round of the player, as players sums them up
    // The periods from the player's first to the last, by the year or by the month as
    // monthKey gives it: periods[key - firstKey]; one without rounds is none. The calendar
    // bounds them, whatever the number of rounds. A deque, which grows at either end
    // without moving what it holds.
    std::int32_t firstKey = 0;
    std::deque<PeriodFigures> periods;
    // The period of the player's last round, whose index after it is noted when the next
    // round lies elsewhere (rounds come in runs of the same period) and at the end.
    bool inPeriod = false;
    std::int32_t lastKey = 0;
    PeriodFigures* lastPeriod = nullptr;
};

void addRoundToTrend(PlayerTrend& trend, TrendPeriod by, RecordedRound round,
                     const DifferentialPars& pars);
// Notes the index after the last period's last round, once every round is added.
void finishTrend(PlayerTrend& trend);

// A period in data: "1991" or "1991-07".
std::string periodText(TrendPeriod by, std::int32_t key);

// One period of a player as trend shows it, with the changes against the player's period
// before: the differences of the two figures as they are shown, in tenths.
struct TrendRow {
    const std::string* name = nullptr;  // as stored
    std::int32_t key = 0;
    const PeriodFigures* period = nullptr;
    std::optional<ParIndex> index;              // none below 3 rounds
    std::optional<std::int64_t> averageChange;  // none for the player's first period
    std::optional<std::int64_t> indexChange;    // none when either period has no index
};

// Appends a row for each of the player's periods, the oldest first (once finishTrend).
void appendTrendRows(std::vector<TrendRow>& rows, const std::string& name,
                     const PlayerTrend& trend);

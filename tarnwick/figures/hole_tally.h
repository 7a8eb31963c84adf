// The figures of each hole over a set of rounds, which holes shows for every chosen player
// and all of them together, and card beside each hole of a round: how often each score was
// made on each hole, counted a round at a time in little room, then handed to CARDBOOK's
// own accumulation (addHoleScoreTimes, as its walk's tally), which makes of it the hole sums
// and score classes its totals report prints, and to its ranking of the holes by difficulty
// (rankHandicaps),
// the one behind the chart page's three hardest holes. So every hole figure of holes and
// card is the one the report and the page show for the same rounds:
//
//   average            the hole's strokes summed over the rounds, divided by their count
//   average to par     the same less the hole's par
//   classes            holeClassCounts (score_classes.h)
//   difficulty rank    1 for the hole that costs most over its par, as CARDBOOK ranks it
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "golf/files/records_file.h"
#include "golf/stats/stats_totals.h"
#include "tarnwick/figures/score_classes.h"

// Scores 0 to tabledScores - 1 are counted in a table; the few others (a damaged
// archive's) in a list.
inline constexpr int tabledScores = 16;

struct OddScore {
    int hole = 0;
    int strokes = 0;
    std::uint64_t times = 0;
};

struct HoleTally {
    std::uint64_t rounds = 0;
    std::array<std::array<std::uint32_t, tabledScores>, holeCount> timesMade{};  // [hole - 1]
    std::vector<OddScore> odd;
};

void addRoundToHoleTally(HoleTally& tally, RecordedRound round);
// Adds the rounds of more to tally: the rounds of all the players together.
void addHoleTally(HoleTally& tally, const HoleTally& more);

struct HoleFigures {
    // CARDBOOK's totals of the rounds: their count, the hole sums and score classes, and
    // the difficulty rank of each hole (handicapRank); no round lists.
    StatsTotals totals;
    std::array<std::int64_t, holeCount + 1> farUnderPar{};  // hole h at index h
};

void makeHoleFigures(HoleFigures& figures, const HoleTally& tally, const HoleCard& pars);
// The strokes over par summed over the rounds on the hole: the numerator of its average to
// par.
std::int64_t holeStrokesOverPar(const StatsTotals& totals, const HoleCard& pars, int hole);

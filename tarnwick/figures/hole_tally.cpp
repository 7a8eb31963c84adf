// Counting the scores of each hole, and CARDBOOK's figures of them.
#include "tarnwick/figures/hole_tally.h"

#include <algorithm>

#include "golf/stats/hole_ranking.h"
#include "golf/stats/round_accumulation.h"

namespace {

// Counts how often each score was made on each hole, then turns the counts into totals, score
// classes and a difficulty ranking. Scores below tabledScores go to a table and the rest to a list
// with one entry per hole and score, which addOddScore upholds for single rounds and merged
// tallies alike. Tallies can be filled separately and joined with addHoleTally before
// makeHoleFigures reads them.
void addOddScore(HoleTally& tally, int hole, int strokes, std::uint64_t times) {
    auto known = std::find_if(tally.odd.begin(), tally.odd.end(), [&](const OddScore& odd) {
        return odd.hole == hole && odd.strokes == strokes;
    });
    if (known == tally.odd.end()) {
        tally.odd.push_back({hole, strokes, times});
    } else {
        known->times += times;
    }
}

}  // namespace

void addRoundToHoleTally(HoleTally& tally, RecordedRound round) {
    ++tally.rounds;
    const std::uint8_t* scores = recordedScores(round);
    for (std::size_t i = 0; i < holeCount; ++i) {
        const std::uint8_t strokes = scores[i];
        if (strokes < tabledScores) {
            ++tally.timesMade[i][strokes];
        } else {
            // The table counts holes from 0, the list from 1 as the pars do.
            addOddScore(tally, static_cast<int>(i) + 1, strokes, 1);
        }
    }
}

void addHoleTally(HoleTally& tally, const HoleTally& more) {
    tally.rounds += more.rounds;
    for (std::size_t h = 0; h < tally.timesMade.size(); ++h) {
        for (std::size_t s = 0; s < tally.timesMade[h].size(); ++s) {
            tally.timesMade[h][s] += more.timesMade[h][s];
        }
    }
    for (const OddScore& odd : more.odd) {
        addOddScore(tally, odd.hole, odd.strokes, odd.times);
    }
}

void makeHoleFigures(HoleFigures& figures, const HoleTally& tally, const HoleCard& pars) {
    // No round lists: the totals' hole figures alone.
    StatsTotals& totals = figures.totals;
    // Cleared first, so that figures used before don't add to the new ones.
    totals = StatsTotals{};
    figures.farUnderPar = {};
    // Takes a score with its count at once, so the work depends on the distinct scores, not on the
    // rounds.
    auto count = [&](int hole, int strokes, std::uint64_t times) {
        if (times == 0) {
            return;
        }
        addHoleScoreTimes(totals, hole, strokes, times, pars);
        if (farUnderPar(strokes, pars.holes[hole])) {
            figures.farUnderPar[static_cast<std::size_t>(hole)] += static_cast<std::int64_t>(times);
        }
    };
    for (int h = 1; h <= holeCount; ++h) {
        for (int s = 0; s < tabledScores; ++s) {
            count(h, s,
                  tally.timesMade[static_cast<std::size_t>(h - 1)][static_cast<std::size_t>(s)]);
        }
    }
    for (const OddScore& odd : tally.odd) {
        count(odd.hole, odd.strokes, odd.times);
    }
    totals.roundsCount = static_cast<std::uint32_t>(tally.rounds);
    // Ranks only after every score, tabled or odd, is in the totals.
    rankHandicaps(totals, pars);
}

std::int64_t holeStrokesOverPar(const StatsTotals& totals, const HoleCard& pars, int hole) {
    // Signed throughout, as a hole may be played under par: 380 strokes in 100 rounds on a par 4
    // give 380 - 400 = -20, an average of -0.2.
    return static_cast<std::int64_t>(totals.scoreSums.holes[hole]) -
           static_cast<std::int64_t>(pars.holes[hole]) * totals.roundsCount;
}

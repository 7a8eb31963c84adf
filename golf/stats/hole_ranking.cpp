// Ranking the holes by difficulty.
#include "golf/stats/hole_ranking.h"

#include <cstdint>
#include <utility>

// Sorts exact integer keys in descending order and moves difficulty and hole number along with
// them, so holeDifficulty ends up indexed by rank, not by hole.
void rankHandicaps(StatsTotals& totals, const HoleCard& parCard) {
    const auto rounds = static_cast<std::int64_t>(totals.roundsCount);
    std::int64_t key[holeCount + 1] = {};
    for (int h = 1; h <= holeCount; ++h) {
        key[h] = static_cast<std::int64_t>(totals.scoreSums.holes[h]) -
                 static_cast<std::int64_t>(parCard.holes[h]) * rounds;
        totals.holeDifficulty[h] =
            rounds == 0 ? 0.0 : static_cast<double>(key[h]) / static_cast<double>(rounds);
        totals.handicapOrder[h] = h;
    }
    for (int i = 1; i < holeCount; ++i) {
        for (int j = i + 1; j <= holeCount; ++j) {
            // Equal keys are not swapped, yet ties can leave hole order: keys 1, 1, 2 end as holes
            // 3, 2, 1.
            if (key[i] < key[j]) {
                std::swap(key[i], key[j]);
                std::swap(totals.holeDifficulty[i], totals.holeDifficulty[j]);
                std::swap(totals.handicapOrder[i], totals.handicapOrder[j]);
            }
        }
    }
    // Inverts the order: with hole 7 hardest, handicapOrder[1] is 7 and handicapRank[7] becomes 1.
    for (int k = 1; k <= holeCount; ++k) {
        totals.handicapRank[totals.handicapOrder[k]] = k;
    }
}

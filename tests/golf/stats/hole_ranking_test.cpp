// The ranking of the holes by difficulty: exact over any number of rounds, ties settled by
// the exchange sort alone.
#include "golf/stats/hole_ranking.h"

#include <gtest/gtest.h>

#include <utility>

#include "tests/support/round_builders.h"

namespace {

// A course of 72 whose hole 12 is a par 3: 4 4 3 5 4 4 3 4 5 / 4 4 3 5 4 4 3 5 4.
constexpr HoleScores meadowPars = {4, 4, 3, 5, 4, 4, 3, 4, 5, 4, 4, 3, 5, 4, 4, 3, 5, 4};

TEST(RankHandicaps, TiesAreSettledByTheExchangeSortAlone) {
    struct Case {
        const char* what;
        std::initializer_list<std::pair<int, int>> excess;  // hole, strokes over par in all rounds
        std::initializer_list<std::pair<int, int>> ranks;   // hole, expected rank
    };
    const Case cases[] = {
        {"holes 1 and 2 tied, hole 3 harder", {{1, 2}, {2, 2}, {3, 5}}, {{3, 1}, {2, 2}, {1, 3}}},
        {"all 18 keys equal", {}, {{1, 1}, {2, 2}, {9, 9}, {17, 17}, {18, 18}}},
        {"the easiest hole ranks 18", {{5, -1}}, {{5, 18}, {1, 1}, {18, 17}}},
        {"the hardest hole ranks 1 wherever it stands", {{18, 1}}, {{18, 1}, {1, 18}, {2, 2}}},
    };
    for (const Case& c : cases) {
        StatsTotals totals;
        totals.roundsCount = 3;
        const HoleCard pars = cardOf(meadowPars);
        for (int h = 1; h <= holeCount; ++h) {
            totals.scoreSums.holes[h] = pars.holes[h] * 3;
        }
        for (auto [hole, strokes] : c.excess) {
            totals.scoreSums.holes[hole] += strokes;
        }
        rankHandicaps(totals, pars);
        for (auto [hole, rank] : c.ranks) {
            EXPECT_EQ(totals.handicapRank[hole], rank) << c.what << ", hole " << hole;
        }
    }
}

TEST(RankHandicaps, EqualExcessOverAMillionRoundsIsATieWhateverThePar) {
    // Hole 3 (par 3) and hole 5 (par 4) both stand 3 strokes over par in 1,000,000 rounds.
    // As doubles, 3.000003 - 3 comes out below 4.000003 - 4 and the sort would swap them;
    // as whole numbers they tie and hole 3 keeps the lead it took first.
    StatsTotals totals;
    totals.roundsCount = 1000000;
    const HoleCard pars = cardOf(meadowPars);
    for (int h = 1; h <= holeCount; ++h) {
        totals.scoreSums.holes[h] = pars.holes[h] * 1000000;
    }
    totals.scoreSums.holes[3] += 3;
    totals.scoreSums.holes[5] += 3;
    rankHandicaps(totals, pars);
    EXPECT_EQ(totals.handicapRank[3], 1);
    EXPECT_EQ(totals.handicapRank[5], 2);
}

}  // namespace

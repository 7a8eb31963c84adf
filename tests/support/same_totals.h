// The check that two totals hold the same figures and lists, every list entry compared by
// its value and the bytes of its round, for the tests of the ways the statistics are
// gathered (decoded rounds, records read in place, parts put together).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "golf/stats/stats_totals.h"

// The entries of a list as values and the bytes of their rounds, newest first.
inline std::vector<std::pair<int, std::array<std::uint8_t, roundTagSize>>> listEntries(
    const StatsTotals& totals, const RoundList& list) {
    std::vector<std::pair<int, std::array<std::uint8_t, roundTagSize>>> entries;
    for (auto node = list.entries.rbegin(); node != list.entries.rend(); ++node) {
        entries.emplace_back(node->value, isPlaceholder(*node)
                                              ? std::array<std::uint8_t, roundTagSize>{}
                                              : totals.listedRounds.tags[node->round]);
    }
    return entries;
}

inline void expectSameTotals(const StatsTotals& got, const StatsTotals& expected) {
    EXPECT_EQ(got.roundsCount, expected.roundsCount);
    for (int h = 1; h <= holeCount; ++h) {
        SCOPED_TRACE("hole " + std::to_string(h));
        EXPECT_EQ(got.scoreSums.holes[h], expected.scoreSums.holes[h]);
        for (HoleCounters StatsTotals::*counter : scoreClassCounters) {
            EXPECT_EQ((got.*counter)[h], (expected.*counter)[h]);
        }
    }
    EXPECT_EQ(got.scoreSums.outSum, expected.scoreSums.outSum);
    EXPECT_EQ(got.scoreSums.inSum, expected.scoreSums.inSum);
    EXPECT_EQ(got.scoreSums.total, expected.scoreSums.total);
    for (int par = firstParClass; par <= lastParClass; ++par) {
        EXPECT_EQ(got.parClassTotals[par].sum, expected.parClassTotals[par].sum);
        EXPECT_EQ(got.parClassTotals[par].count, expected.parClassTotals[par].count);
    }
    for (int condition = 0; condition < conditionCount; ++condition) {
        for (int band = 1; band <= windBandCount; ++band) {
            EXPECT_EQ(got.windConditionTotals[condition][band].sum,
                      expected.windConditionTotals[condition][band].sum);
            EXPECT_EQ(got.windConditionTotals[condition][band].count,
                      expected.windConditionTotals[condition][band].count);
        }
    }
    for (RoundList StatsTotals::*list :
         {&StatsTotals::holeInOneClub, &StatsTotals::doubleEagleClub, &StatsTotals::threeEaglesClub,
          &StatsTotals::noBogeysClub, &StatsTotals::dreamNineFront, &StatsTotals::dreamNineBack,
          &StatsTotals::sub60Club, &StatsTotals::feathersClub, &StatsTotals::bestOut,
          &StatsTotals::worstOut, &StatsTotals::bestIn, &StatsTotals::worstIn,
          &StatsTotals::bestTotal, &StatsTotals::worstTotal}) {
        EXPECT_EQ(listEntries(got, got.*list), listEntries(expected, expected.*list));
    }
}

// The five classes of a score on a hole that the chart page, holes and card show, from
// best to worst: eagles or better (2 or more under par), birdies, pars, bogeys, and double
// bogeys or worse (2 or more over). CARDBOOK's counters (stats_totals.h) have eight
// classes, and its "others" hold both the scores 4 or more under par and those 4 or more
// over; the five are made of its counters and of the count of scores far under par.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "golf/stats/stats_totals.h"

inline constexpr int scoreClassCount = 5;

enum class ScoreClass : std::uint8_t { eagleOrBetter, birdie, par, bogey, doubleBogeyOrWorse };

// The class of strokes on a hole of that par.
ScoreClass scoreClassOf(std::int32_t strokes, std::int32_t par);
// The class's name in data: "eagle_or_better", "birdie", "par", "bogey",
// "double_bogey_or_worse".
std::string_view scoreClassKey(ScoreClass scoreClass);
// The class in a word of six letters at most, for the text: "Eagle" (an eagle or better),
// "Birdie", "Par", "Bogey", "Double" (a double bogey or worse).
std::string_view scoreClassWord(ScoreClass scoreClass);

// A score among CARDBOOK's "others" that is an eagle or better: 4 or more under par.
inline constexpr int farUnderParMargin = 4;
inline bool farUnderPar(std::int32_t strokes, std::int32_t par) {
    return strokes <= par - farUnderParMargin;
}

// How many of the totals' rounds finished the hole in each class, best first: CARDBOOK's
// counters of the hole, and farUnderParCount, how many of them were far under par.
std::array<std::int64_t, scoreClassCount> holeClassCounts(const StatsTotals& totals,
                                                          std::int64_t farUnderParCount, int hole);

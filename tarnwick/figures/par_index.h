// The index against par of a player, which tarnwick players and the chart page show. The
// game stores no course rating or slope, so a round is reckoned against the course's par,
// in the manner of the handicap systems golfers know; it is no official handicap:
//
//   differential  a round's total with each hole counted at most par + 5, minus the
//                 course's par
//   index         of the player's latest 20 rounds in the order of the archive (all of
//                 them when fewer), n rounds: the mean of the lowest k differentials, plus
//                 an adjustment, rounded to one decimal, halves away from zero; none
//                 below 3 rounds
//
//       n    3     4     5   6     7-8  9-11  12-14  15-16  17-18  19  20
//       k    1     1     1   2     2    3     4      5      6      7   8
//   adjust  -2.0  -1.0   0  -1.0   0    0     0      0      0      0   0
//
// Lower is better; below zero is better than par.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "golf/files/records_file.h"

inline constexpr std::size_t parIndexRounds = 20;
inline constexpr std::size_t parIndexFewestRounds = 3;
// A hole counts at most this many strokes over its par.
inline constexpr int parIndexHoleMargin = 5;

// The course's pars as differentials count them: the most strokes each hole counts (its
// par + 5, at most 255, which no stored score passes; the pars of a records file are
// bytes) and the course's par.
struct DifferentialPars {
    std::array<std::uint8_t, holeCount> mostCounted{};  // hole h at index h - 1
    std::int32_t coursePar = 0;
};
DifferentialPars differentialPars(const HoleCard& pars);
// The round's differential against the course's pars, read from its record.
std::int32_t parDifferential(RecordedRound round, const DifferentialPars& pars);

// The differentials of a player's latest rounds, at most parIndexRounds of them.
// A differential lies within 18 times 255 strokes either way, so that 16 bits hold it: the
// figures that keep differentials for every month or period stay small.
struct RecentDifferentials {
    std::array<std::int16_t, parIndexRounds> values{};
    std::uint8_t count = 0;  // how many values hold a differential
    std::uint8_t next = 0;   // where the next one goes, over the oldest
};
void addDifferential(RecentDifferentials& recent, std::int32_t differential);

// The index as the exact quotient sum / count before its rounding.
struct ParIndex {
    std::int64_t sum = 0;
    std::int64_t count = 1;
};
// None below parIndexFewestRounds differentials.
std::optional<ParIndex> parIndex(const RecentDifferentials& recent);

// The same differentials kept in the order of their values as well, for an index reckoned
// at every round (head to head's index before each shared day): it is read off the lowest
// ones, which each new differential keeps in order, without a sort.
struct OrderedDifferentials {
    RecentDifferentials recent;
    // recent's values in places 1 to parIndexRounds, the lowest first, then the highest
    // value 16 bits hold in the places that hold none yet; place 0 holds the lowest value 16
    // bits hold and the last place the highest, so that every place has two neighbours.
    std::array<std::int16_t, parIndexRounds + 2> sorted = [] {
        std::array<std::int16_t, parIndexRounds + 2> none{};
        none.fill(std::numeric_limits<std::int16_t>::max());
        none[0] = std::numeric_limits<std::int16_t>::min();
        return none;
    }();
};
void addOrderedDifferential(OrderedDifferentials& ordered, std::int32_t differential);
// parIndex(ordered.recent).
std::optional<ParIndex> orderedParIndex(const OrderedDifferentials& ordered);
// "-1.4", "0.0", "12.5": one decimal, halves away from zero, as CARDBOOK rounds.
std::string parIndexText(const ParIndex& index);
// The same in tenths: -14, 0, 125 (count is positive).
std::int32_t parIndexTenths(const ParIndex& index);

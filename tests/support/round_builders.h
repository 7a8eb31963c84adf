// Rounds and score cards for the in-process tests, built from hole scores. The sums are
// added up here, independently of the records reader, so that a test of a reader or of
// the statistics checks them against a picture of its own.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "golf/files/records_file.h"
#include "tests/support/game_files.h"

inline HoleCard cardOf(const HoleScores& scores) {
    HoleCard card;
    for (int h = 1; h <= holeCount; ++h) {
        const std::uint8_t strokes = scores[static_cast<std::size_t>(h - 1)];
        card.holes[h] = strokes;
        (h <= 9 ? card.outSum : card.inSum) += strokes;
    }
    card.total = card.outSum + card.inSum;
    return card;
}

// The wind band as the records reader derives it from the speed.
inline RoundTag withBand(RoundTag tag) {
    tag.windBand = tag.windSpeed <= 10 ? 1 : tag.windSpeed <= 20 ? 2 : 3;
    return tag;
}

inline RoundRecord roundOf(const RoundTag& tag, const HoleScores& scores) {
    RoundRecord round;
    round.tag = withBand(tag);
    round.card = cardOf(scores);
    return round;
}

// A round of 4 July 1993 as readRound would give it, of a speed in the band asked for.
inline RoundRecord roundOf(const std::string& name, const HoleScores& scores,
                           std::int8_t condition = 1, std::uint8_t windBand = 1) {
    RoundTag tag;
    tag.name = name;
    tag.month = 7;
    tag.day = 4;
    tag.year = 1993;
    tag.condition = condition;
    tag.windSpeed = windBand == 1 ? 5 : windBand == 2 ? 15 : 25;
    return roundOf(tag, scores);
}

// Scores equal to base but for the listed holes (hole number, strokes).
inline HoleScores withHoles(HoleScores base,
                            std::initializer_list<std::pair<int, std::uint8_t>> changes) {
    for (auto [hole, strokes] : changes) {
        base[static_cast<std::size_t>(hole - 1)] = strokes;
    }
    return base;
}

// Round records of bytes that follow no rule, from a seed: codes outside their values,
// names of any bytes, holes of any score.
inline std::vector<std::array<std::uint8_t, roundRecordSize>> recordsOfAnyBytes(
    int count, std::uint32_t seed) {
    std::vector<std::array<std::uint8_t, roundRecordSize>> records(static_cast<std::size_t>(count));
    for (auto& record : records) {
        for (std::uint8_t& byte : record) {
            seed = seed * 1103515245u + 12345u;
            byte = static_cast<std::uint8_t>(seed >> 16);
        }
    }
    return records;
}

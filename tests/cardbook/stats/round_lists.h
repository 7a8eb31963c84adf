// Helpers of the statistics tests: score cards built from hole scores, and the contents of
// a round list, newest entry first as the lists run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cardbook/files/records_file.h"
#include "cardbook/stats/stats_totals.h"
#include "tests/support/game_files.h"

// A card with the given hole values and sums added up here, independently of
// readHoleCard.
inline HoleCard cardOf(const HoleScores& scores) {
    HoleCard card;
    for (int h = 1; h <= holeCount; ++h) {
        card.holes[h] = scores[static_cast<std::size_t>(h - 1)];
        if (h <= 9) {
            card.outSum += scores[static_cast<std::size_t>(h - 1)];
        } else {
            card.inSum += scores[static_cast<std::size_t>(h - 1)];
        }
    }
    card.total = card.outSum + card.inSum;
    return card;
}

// A round as readRound would give it: the band is always 1 to 3.
inline RoundRecord roundOf(const std::string& name, const HoleScores& scores,
                           std::int8_t condition = 1, std::uint8_t windBand = 1) {
    RoundRecord round;
    round.card = cardOf(scores);
    round.tag.name = name;
    round.tag.month = 7;
    round.tag.day = 4;
    round.tag.year = 1993;
    round.tag.condition = condition;
    round.tag.windSpeed = windBand == 1 ? 5 : windBand == 2 ? 15 : 25;
    round.tag.windBand = windBand;
    return round;
}

// Scores equal to base but for the listed holes (hole number, strokes).
inline HoleScores withHoles(HoleScores base,
                            std::initializer_list<std::pair<int, std::uint8_t>> changes) {
    for (auto [hole, strokes] : changes) {
        base[static_cast<std::size_t>(hole - 1)] = strokes;
    }
    return base;
}

inline std::vector<int> listValues(const RoundList& list) {
    std::vector<int> values;
    for (auto node = list.entries.rbegin(); node != list.entries.rend(); ++node) {
        values.push_back(node->value);
    }
    return values;
}

inline std::vector<std::string> listNames(const StatsTotals& totals, const RoundList& list) {
    std::vector<std::string> names;
    for (auto node = list.entries.rbegin(); node != list.entries.rend(); ++node) {
        names.push_back(isPlaceholder(*node) ? std::string("(placeholder)")
                                             : listedTag(totals.listedRounds, *node).name);
    }
    return names;
}

// Totals reset for a test.
struct ResetTotals {
    StatsTotals totals;
    ResetTotals() { resetTotals(totals); }
};

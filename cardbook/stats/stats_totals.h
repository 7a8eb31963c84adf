// The statistics accumulators of one run: per-hole sums and score classes, the tie lists
// of the best and worst nines and totals, the club lists of the Hall of Fame, the
// par-class and wind-and-condition averages, and the player selection.
#pragma once

#include <cstdint>
#include <string>

#include "cardbook/files/records_file.h"

// One entry of a round list. Lists run newest first; a null head is an empty list.
struct RoundListNode {
    std::int16_t value = 0;  // what the list shows for this entry
    RoundTag tag;            // the round the entry comes from
    RoundListNode* next = nullptr;
};

// A sum and a count; a cell whose count is 0 has no average.
struct AverageCell {
    std::int32_t sum = 0;
    std::int32_t count = 0;
};

inline constexpr int firstParClass = 3;
inline constexpr int lastParClass = 5;
inline constexpr int conditionCount = 3;  // 0 dry, 1 normal, 2 wet
inline constexpr int windBandCount = 3;   // bands 1 to 3

struct StatsTotals {
    RoundListNode* holeInOneClub = nullptr;
    RoundListNode* doubleEagleClub = nullptr;
    RoundListNode* threeEaglesClub = nullptr;
    RoundListNode* noBogeysClub = nullptr;
    RoundListNode* dreamNineFront = nullptr;
    RoundListNode* dreamNineBack = nullptr;
    RoundListNode* sub60Club = nullptr;
    RoundListNode* feathersClub = nullptr;

    HoleCard scoreSums;  // per hole and per nine, summed over the included rounds
    std::uint32_t roundsCount = 0;

    // Per hole (index 1 to 18): how many rounds finished it in that score class.
    std::int32_t doubleEagles[holeCount + 1] = {};
    std::int32_t eagles[holeCount + 1] = {};
    std::int32_t birdies[holeCount + 1] = {};
    std::int32_t pars[holeCount + 1] = {};
    std::int32_t bogeys[holeCount + 1] = {};
    std::int32_t doubleBogeys[holeCount + 1] = {};
    std::int32_t tripleBogeys[holeCount + 1] = {};
    std::int32_t others[holeCount + 1] = {};

    // Working storage of the handicap ranking (index 1 to 18).
    double holeDifficulty[holeCount + 1] = {};
    std::int32_t handicapOrder[holeCount + 1] = {};
    std::int32_t handicapRank[holeCount + 1] = {};  // 1 for the hardest hole

    RoundListNode* bestOut = nullptr;
    RoundListNode* worstOut = nullptr;
    RoundListNode* bestIn = nullptr;
    RoundListNode* worstIn = nullptr;
    RoundListNode* bestTotal = nullptr;
    RoundListNode* worstTotal = nullptr;

    AverageCell parClassTotals[lastParClass + 1];                        // index 3 to 5
    AverageCell windConditionTotals[conditionCount][windBandCount + 1];  // [condition][band 1..3]
};

// The values of the placeholder node that resetTotals puts at the head of each tie list.
inline constexpr std::int16_t bestListPlaceholderValue = 255;
inline constexpr std::int16_t worstListPlaceholderValue = 0;

inline constexpr int filterNameCount = 4;

struct PlayerFilter {
    bool allPlayers = false;
    // Filled from the first on; the first empty one ends the list.
    std::string names[filterNameCount];
};

// Gives the totals their starting state: counters and sums 0, each tie list a single
// placeholder node (255 on a best list, 0 on a worst list), club lists empty.
void resetTotals(StatsTotals& totals);

// Whether a tie list's head is the placeholder that resetTotals put there. It stands for
// no round and is never printed; any included round replaces it, also one whose value
// equals the placeholder's. It is told by its tag's windBand of 0, which no round read
// from the records file has (readRoundDetails always gives a band of 1 to 3).
inline bool isPlaceholder(const RoundListNode* head) {
    return head != nullptr && head->tag.windBand == 0;
}

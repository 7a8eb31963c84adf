// The statistics accumulators of one run: per-hole sums and score classes, the tie lists
// of the best and worst nines and totals, the club lists of the Hall of Fame, the
// par-class and wind-and-condition averages, and the player selection.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "golf/files/records_file.h"

// The tags of the rounds that stand in any round list, each kept once however many lists
// it stands in, as the 19 bytes of name and details that its record holds: an archive
// whose rounds all tie keeps a million of them in six lists.
struct ListedRounds {
    std::vector<std::array<std::uint8_t, roundTagSize>> tags;
};

// The round of a tie list's placeholder, which stands for no round.
inline constexpr std::uint32_t noListedRound = 0xFFFFFFFF;

// One entry of a round list: what the list shows for it and the round it comes from.
struct RoundListNode {
    std::int16_t value = 0;
    std::uint32_t round = noListedRound;  // index into ListedRounds::tags
};

// A round list. The entries are kept oldest first and read newest first, as the lists
// run; an empty list has no entry.
struct RoundList {
    std::vector<RoundListNode> entries;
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
    RoundList holeInOneClub;
    RoundList doubleEagleClub;
    RoundList threeEaglesClub;
    RoundList noBogeysClub;
    RoundList dreamNineFront;
    RoundList dreamNineBack;
    RoundList sub60Club;
    RoundList feathersClub;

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

    RoundList bestOut;
    RoundList worstOut;
    RoundList bestIn;
    RoundList worstIn;
    RoundList bestTotal;
    RoundList worstTotal;

    AverageCell parClassTotals[lastParClass + 1];                        // index 3 to 5
    AverageCell windConditionTotals[conditionCount][windBandCount + 1];  // [condition][band 1..3]

    ListedRounds listedRounds;  // the rounds the lists above stand for
};

// The counter arrays of the score classes, from doubleEagles to others.
using HoleCounters = std::int32_t[holeCount + 1];
inline constexpr HoleCounters StatsTotals::*scoreClassCounters[] = {
    &StatsTotals::doubleEagles, &StatsTotals::eagles, &StatsTotals::birdies,
    &StatsTotals::pars,         &StatsTotals::bogeys, &StatsTotals::doubleBogeys,
    &StatsTotals::tripleBogeys, &StatsTotals::others};

// Every round list of the totals: the eight club lists in the order of the Hall of Fame
// (holeInOneClub to feathersClub) and the six tie lists in the order of the totals
// (bestOut to worstTotal).
inline constexpr std::size_t clubListCount = 8;
inline constexpr std::size_t tieListCount = 6;
std::array<RoundList*, clubListCount> clubLists(StatsTotals& totals);
std::array<RoundList*, tieListCount> tieLists(StatsTotals& totals);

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
// placeholder entry (255 on a best list, 0 on a worst list), club lists empty, no listed
// round. What the lists held before is dropped.
void resetTotals(StatsTotals& totals);

// Whether an entry is a tie list's placeholder. It stands for no round and is never
// printed; any included round replaces it, also one whose value equals the placeholder's.
inline bool isPlaceholder(const RoundListNode& node) {
    return node.round == noListedRound;
}

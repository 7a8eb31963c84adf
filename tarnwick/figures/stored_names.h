// The players of a walk over the chosen rounds as CARDBOOK tells them apart, one entry per
// name as stored ("ALICE" and "Alice" are two), numbered in the order of their first round,
// for the subcommands that show figures per player (players, trend, holes, card); and the
// order in which they show them: most rounds first, the earlier first on equal counts. A
// name is found by its spelling packed in a word (recordedSpelling), and the golfers of a
// session take turns, so the numbers of the spellings met lately are kept at hand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "tarnwick/rounds/spelling_places.h"

struct StoredNames {
    std::vector<std::string> names;  // as stored, in the order of their first round
    std::unordered_map<std::uint64_t, std::size_t> indexOfSpelling;
    SpellingPlaces recent;
};

// The number of the stored name of this spelling, the next one when the name is new.
std::size_t storedNameIndex(StoredNames& names, std::uint64_t spelling);
// The numbers 0 to rounds.size() - 1 in the order to show them: the most rounds first, the
// smaller number first on equal counts.
std::vector<std::size_t> mostRoundsFirst(const std::vector<std::uint64_t>& rounds);

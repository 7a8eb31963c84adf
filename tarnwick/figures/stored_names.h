// The players of a walk over the chosen rounds as CARDBOOK tells them apart, one entry per
// name as stored ("ALICE" and "Alice" are two), numbered in the order of their first round,
// for the subcommands that show figures per player (players, trend, holes, card); and the
// order in which they show them: most rounds first, the earlier first on equal counts. A
// name is found by its spelling packed in a word (packedStoredName), and the golfers of a
// session follow each other, so the last one looked up is kept at hand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct StoredNames {
    std::vector<std::string> names;  // as stored, in the order of their first round
    std::unordered_map<std::uint64_t, std::size_t> indexOfSpelling;
    std::uint64_t lastSpelling = 0;
    std::size_t lastIndex = 0;
};

// The number of the stored name, the next one when the name is new.
std::size_t storedNameIndex(StoredNames& names, const std::string& name);
// The numbers 0 to rounds.size() - 1 in the order to show them: the most rounds first, the
// smaller number first on equal counts.
std::vector<std::size_t> mostRoundsFirst(const std::vector<std::uint64_t>& rounds);

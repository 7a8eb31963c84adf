// The stored names of a walk.
#include "tarnwick/figures/stored_names.h"

#include <algorithm>
#include <numeric>

#include "common/player_names.h"

// Numbers spellings in the order they are first met and ranks those numbers by rounds. A lookup
// tries the slot of recent spellings, then the map, and stores the number in the slot for next
// time.
std::size_t storedNameIndex(StoredNames& names, std::uint64_t spelling) {
    SpellingSlot& slot = spellingSlot(names.recent, spelling);
    if (slot.place == placeNotLooked) {
        // A new spelling gets the current size as its number; known ones are smaller, so equality
        // below means new.
        auto known = names.indexOfSpelling.try_emplace(spelling, names.names.size()).first;
        if (known->second == names.names.size()) {
            names.names.push_back(unpackedStoredName(spelling));
        }
        slot.place = known->second;
    }
    return slot.place;
}

std::vector<std::size_t> mostRoundsFirst(const std::vector<std::uint64_t>& rounds) {
    std::vector<std::size_t> order(rounds.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Stability keeps the smaller number first on ties: rounds 5, 9, 5 give 1, 0, 2.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return rounds[a] > rounds[b]; });
    return order;
}

// The stored names of a walk.
#include "tarnwick/figures/stored_names.h"

#include <algorithm>
#include <numeric>

#include "common/player_names.h"

std::size_t storedNameIndex(StoredNames& names, const std::string& name) {
    const std::uint64_t spelling = packedStoredName(name);
    if (names.names.empty() || spelling != names.lastSpelling) {
        auto known = names.indexOfSpelling.try_emplace(spelling, names.names.size()).first;
        if (known->second == names.names.size()) {
            names.names.push_back(name);
        }
        names.lastSpelling = spelling;
        names.lastIndex = known->second;
    }
    return names.lastIndex;
}

std::vector<std::size_t> mostRoundsFirst(const std::vector<std::uint64_t>& rounds) {
    std::vector<std::size_t> order(rounds.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return rounds[a] > rounds[b]; });
    return order;
}

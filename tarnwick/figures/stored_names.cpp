// The stored names of a walk.
#include "tarnwick/figures/stored_names.h"

#include <algorithm>
#include <numeric>

std::size_t storedNameIndex(StoredNames& names, const std::string& name) {
    if (names.names.empty() || name != names.lastName) {
        auto known = names.indexOf.try_emplace(name, names.names.size()).first;
        if (known->second == names.names.size()) {
            names.names.push_back(name);
        }
        names.lastName = name;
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

const std::string* typedNameWithoutRounds(const RoundFilter& filter, const StoredNames& names) {
    for (const NamedPlayer& named : filter.players) {
        if (std::none_of(names.names.begin(), names.names.end(), [&](const std::string& name) {
                return storedNameKey(name) == named.key;
            })) {
            return &named.typed;
        }
    }
    return nullptr;
}

// Round lists for the tests of the statistics, the reports and the chart: a list built
// from values and tags, the contents of a list, newest entry first as the lists run, the
// tag of the round an entry comes from, and totals reset for one test.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "golf/files/records_file.h"
#include "golf/stats/stats_totals.h"
#include "tests/support/game_files.h"
#include "tests/support/round_builders.h"

// The tag of the round a list entry comes from (not of a placeholder).
inline RoundTag listedRoundTag(const ListedRounds& listed, const RoundListNode& node) {
    RoundTag tag;
    decodeRoundTag(listed.tags[node.round], tag);
    return tag;
}

// A round list built from values and tags, newest entry first, its rounds kept among
// the listed rounds.
inline RoundList listOf(ListedRounds& listed,
                        std::initializer_list<std::pair<int, RoundTag>> entries) {
    RoundList list;
    for (const auto& [value, tag] : entries) {
        list.entries.insert(list.entries.begin(),
                            RoundListNode{static_cast<std::int16_t>(value),
                                          static_cast<std::uint32_t>(listed.tags.size())});
        listed.tags.push_back(roundTagBytes(tag));
    }
    return list;
}

// Pushes an entry for the tag onto a list of the totals, the tag kept among their listed
// rounds, as the round accumulation does.
inline void pushListed(StatsTotals& totals, RoundList& list, int value, const RoundTag& tag) {
    list.entries.push_back(
        RoundListNode{static_cast<std::int16_t>(value),
                      static_cast<std::uint32_t>(totals.listedRounds.tags.size())});
    totals.listedRounds.tags.push_back(roundTagBytes(tag));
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
                                             : listedRoundTag(totals.listedRounds, *node).name);
    }
    return names;
}

// Totals reset for a test.
struct ResetTotals {
    StatsTotals totals;
    ResetTotals() { resetTotals(totals); }
};

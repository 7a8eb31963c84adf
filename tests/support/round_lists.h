// Helpers of the statistics tests: the contents of a round list, newest entry first as
// the lists run, and totals reset for one test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cardbook/files/records_file.h"
#include "cardbook/stats/stats_totals.h"
#include "tests/support/game_files.h"
#include "tests/support/round_builders.h"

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

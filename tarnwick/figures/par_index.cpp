// The index against par.
#include "tarnwick/figures/par_index.h"

#include <algorithm>

#include "common/number_text.h"

namespace {

// How many of the lowest differentials count, and the strokes added to their mean, for n
// differentials (index n; below parIndexFewestRounds none).
struct IndexRule {
    std::size_t lowest = 0;
    std::int64_t adjustment = 0;
};
constexpr std::array<IndexRule, parIndexRounds + 1> indexRules = {{
    {0, 0},  {0, 0},  {0, 0},                           // 0 to 2: none
    {1, -2}, {1, -1}, {1, 0}, {2, -1}, {2, 0}, {2, 0},  // 3 to 8
    {3, 0},  {3, 0},  {3, 0}, {4, 0},  {4, 0}, {4, 0},  // 9 to 14
    {5, 0},  {5, 0},  {6, 0}, {6, 0},  {7, 0}, {8, 0},  // 15 to 20
}};

}  // namespace

std::int32_t parDifferential(const HoleCard& card, const HoleCard& pars) {
    std::int32_t counted = 0;
    for (int h = 1; h <= holeCount; ++h) {
        counted += std::min(card.holes[h], pars.holes[h] + parIndexHoleMargin);
    }
    return counted - static_cast<std::int32_t>(pars.total);
}

void addDifferential(RecentDifferentials& recent, std::int32_t differential) {
    recent.values[recent.next] = differential;
    recent.next = (recent.next + 1) % parIndexRounds;
    recent.count = std::min(recent.count + 1, parIndexRounds);
}

std::optional<ParIndex> parIndex(const RecentDifferentials& recent) {
    if (recent.count < parIndexFewestRounds) {
        return std::nullopt;
    }
    std::array<std::int32_t, parIndexRounds> lowest = recent.values;
    const IndexRule& rule = indexRules[recent.count];
    auto end = lowest.begin() + static_cast<std::ptrdiff_t>(recent.count);
    auto counted = lowest.begin() + static_cast<std::ptrdiff_t>(rule.lowest);
    // The lowest k in front, in any order: their sum is all the index needs.
    std::nth_element(lowest.begin(), counted, end);
    std::int64_t sum = 0;
    for (auto value = lowest.begin(); value != counted; ++value) {
        sum += *value;
    }
    const auto count = static_cast<std::int64_t>(rule.lowest);
    // mean + adjustment = (sum + adjustment * count) / count
    return ParIndex{sum + rule.adjustment * count, count};
}

std::string parIndexText(const ParIndex& index) {
    return realField(index.sum, index.count, 0, 1);
}

std::int32_t parIndexTenths(const ParIndex& index) {
    // The rounding of parIndexText in whole numbers: the chart takes the index after every
    // month of a long archive.
    const std::int64_t tenths = index.sum * 10;
    const std::int64_t whole = tenths / index.count;
    const std::int64_t rest = tenths % index.count;
    const bool half = 2 * (rest < 0 ? -rest : rest) >= index.count;
    return static_cast<std::int32_t>(half ? whole + (tenths < 0 ? -1 : 1) : whole);
}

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

// The index of count differentials whose lowest ones stand first, in any order.
ParIndex indexOfLowest(const std::array<std::int32_t, parIndexRounds>& lowestFirst,
                       std::size_t count) {
    const IndexRule& rule = indexRules[count];
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < rule.lowest; ++i) {
        sum += lowestFirst[i];
    }
    const auto counted = static_cast<std::int64_t>(rule.lowest);
    // mean + adjustment = (sum + adjustment * count) / count
    return ParIndex{sum + rule.adjustment * counted, counted};
}

}  // namespace

DifferentialPars differentialPars(const HoleCard& pars) {
    DifferentialPars counted;
    for (int h = 1; h <= holeCount; ++h) {
        counted.mostCounted[static_cast<std::size_t>(h - 1)] =
            static_cast<std::uint8_t>(std::clamp(pars.holes[h] + parIndexHoleMargin, 0, 255));
    }
    counted.coursePar = static_cast<std::int32_t>(pars.total);
    return counted;
}

std::int32_t parDifferential(RecordedRound round, const DifferentialPars& pars) {
    const std::uint8_t* scores = recordedScores(round);
    std::uint32_t counted = 0;
    for (std::size_t i = 0; i < holeCount; ++i) {
        counted += std::min(scores[i], pars.mostCounted[i]);
    }
    return static_cast<std::int32_t>(counted) - pars.coursePar;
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
    auto end = lowest.begin() + static_cast<std::ptrdiff_t>(recent.count);
    auto counted = lowest.begin() + static_cast<std::ptrdiff_t>(indexRules[recent.count].lowest);
    // The lowest k in front, in any order: their sum is all the index needs.
    std::nth_element(lowest.begin(), counted, end);
    return indexOfLowest(lowest, recent.count);
}

void addOrderedDifferential(OrderedDifferentials& ordered, std::int32_t differential) {
    RecentDifferentials& recent = ordered.recent;
    std::array<std::int32_t, parIndexRounds>& sorted = ordered.sorted;
    // Places counted over the whole array, whose empty places hold the highest value: loops
    // without a branch, which a differential of any size takes in the same time.
    std::size_t below = 0;  // values lower than the new one
    for (const std::int32_t value : sorted) {
        below += value < differential ? 1 : 0;
    }
    // The moves are of a few values: loops, which cost less here than a search would.
    if (recent.count < parIndexRounds) {
        for (std::size_t k = recent.count; k > below; --k) {
            sorted[k] = sorted[k - 1];
        }
        sorted[below] = differential;
    } else {
        // The oldest value gives way to the new one: the values between their places move
        // one place towards the oldest's.
        const std::int32_t oldest = recent.values[recent.next];
        std::size_t at = 0;  // the place of the oldest: the values lower than it
        for (const std::int32_t value : sorted) {
            at += value < oldest ? 1 : 0;
        }
        const std::size_t place = oldest < differential ? below - 1 : below;
        for (std::size_t k = at; k > place; --k) {
            sorted[k] = sorted[k - 1];
        }
        for (std::size_t k = at; k < place; ++k) {
            sorted[k] = sorted[k + 1];
        }
        sorted[place] = differential;
    }
    addDifferential(recent, differential);
}

std::optional<ParIndex> orderedParIndex(const OrderedDifferentials& ordered) {
    if (ordered.recent.count < parIndexFewestRounds) {
        return std::nullopt;
    }
    return indexOfLowest(ordered.sorted, ordered.recent.count);
}

std::string parIndexText(const ParIndex& index) {
    return realField(index.sum, index.count, 0, 1);
}

std::int32_t parIndexTenths(const ParIndex& index) {
    return static_cast<std::int32_t>(roundedQuotient(index.sum, index.count, 1));
}

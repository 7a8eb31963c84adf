// The index against par.
#include "tarnwick/figures/par_index.h"

#include <algorithm>
#include <limits>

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
template <typename Differential>
ParIndex indexOfLowest(const Differential* lowestFirst, std::size_t count) {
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
    recent.values[recent.next] = static_cast<std::int16_t>(differential);
    recent.next =
        static_cast<std::uint8_t>(recent.next + 1 == parIndexRounds ? 0 : recent.next + 1);
    recent.count =
        static_cast<std::uint8_t>(std::min<std::size_t>(recent.count + 1u, parIndexRounds));
}

std::optional<ParIndex> parIndex(const RecentDifferentials& recent) {
    if (recent.count < parIndexFewestRounds) {
        return std::nullopt;
    }
    std::array<std::int16_t, parIndexRounds> lowest = recent.values;
    auto end = lowest.begin() + static_cast<std::ptrdiff_t>(recent.count);
    auto counted = lowest.begin() + static_cast<std::ptrdiff_t>(indexRules[recent.count].lowest);
    // The lowest k in front, in any order: their sum is all the index needs.
    std::nth_element(lowest.begin(), counted, end);
    return indexOfLowest(lowest.data(), recent.count);
}

void addOrderedDifferential(OrderedDifferentials& ordered, std::int32_t differential) {
    RecentDifferentials& recent = ordered.recent;
    using Value = std::int16_t;
    const std::array<Value, parIndexRounds + 2>& sorted = ordered.sorted;
    // Every place is reckoned from its neighbours, without a branch, so that a differential
    // takes the same few steps wherever it goes: the oldest value gives way (the highest
    // value, which no differential takes, while there are fewer than parIndexRounds), each
    // place from its own on taking the next one's value; then the new value goes after the
    // lower ones, each place keeping its value or taking the new one or the value before
    // it, whichever stands between.
    const Value gone = recent.count == parIndexRounds
                           ? static_cast<Value>(recent.values[recent.next])
                           : std::numeric_limits<Value>::max();
    const auto value = static_cast<Value>(differential);
    std::array<Value, parIndexRounds> placed{};
    for (std::size_t k = 1; k <= parIndexRounds; ++k) {
        // All ones where a place keeps its value as the gone one leaves.
        const auto keeps = static_cast<Value>(-static_cast<int>(sorted[k] < gone));
        const auto keepsBefore = static_cast<Value>(-static_cast<int>(sorted[k - 1] < gone));
        const auto left = static_cast<Value>((sorted[k] & keeps) | (sorted[k + 1] & ~keeps));
        const auto leftBefore =
            static_cast<Value>((sorted[k - 1] & keepsBefore) | (sorted[k] & ~keepsBefore));
        const Value atLeast = leftBefore > value ? leftBefore : value;
        placed[k - 1] = left < atLeast ? left : atLeast;
    }
    for (std::size_t k = 0; k < parIndexRounds; ++k) {
        ordered.sorted[k + 1] = placed[k];
    }
    addDifferential(recent, differential);
}

std::optional<ParIndex> orderedParIndex(const OrderedDifferentials& ordered) {
    if (ordered.recent.count < parIndexFewestRounds) {
        return std::nullopt;
    }
    return indexOfLowest(ordered.sorted.data() + 1, ordered.recent.count);
}

std::string parIndexText(const ParIndex& index) {
    return realField(index.sum, index.count, 0, 1);
}

std::int32_t parIndexTenths(const ParIndex& index) {
    return static_cast<std::int32_t>(roundedQuotient(index.sum, index.count, 1));
}

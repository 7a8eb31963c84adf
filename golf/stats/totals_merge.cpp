// Putting together the statistics of rounds tallied in parts.
#include "golf/stats/totals_merge.h"

#include <cstdint>
#include <iterator>
#include <vector>

namespace {

constexpr RoundList StatsTotals::*clubListMembers[] = {
    &StatsTotals::holeInOneClub, &StatsTotals::doubleEagleClub, &StatsTotals::threeEaglesClub,
    &StatsTotals::noBogeysClub,  &StatsTotals::dreamNineFront,  &StatsTotals::dreamNineBack,
    &StatsTotals::sub60Club,     &StatsTotals::feathersClub};

struct TieListMember {
    RoundList StatsTotals::*list;
    bool best;  // a best list, whose lower values are better; else a worst list
};
constexpr TieListMember tieListMembers[] = {
    {&StatsTotals::bestOut, true},   {&StatsTotals::worstOut, false},
    {&StatsTotals::bestIn, true},    {&StatsTotals::worstIn, false},
    {&StatsTotals::bestTotal, true}, {&StatsTotals::worstTotal, false}};

std::int32_t wrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

void addCell(AverageCell& cell, const AverageCell& later) {
    cell.sum = wrappingAdd(cell.sum, later.sum);
    cell.count = wrappingAdd(cell.count, later.count);
}

// What a list of later does to the totals' list of the same name.
enum class ListStep : std::uint8_t { keep, append, replace };

// A tie list holds the rounds of its best (or worst) value in their order, or only the
// placeholder before any round: later's rounds follow totals' for the same value, replace
// them for a better one (and the placeholder for any), and change nothing for a worse one.
ListStep tieListStep(const RoundList& list, const RoundList& later, bool best) {
    auto noRound = [](const RoundList& tie) {
        return tie.entries.empty() || isPlaceholder(tie.entries.back());
    };
    if (noRound(later)) {
        return ListStep::keep;
    }
    if (noRound(list)) {
        return ListStep::replace;
    }
    const std::int16_t value = list.entries.back().value;
    const std::int16_t laterValue = later.entries.back().value;
    if (laterValue == value) {
        return ListStep::append;
    }
    return (best ? laterValue < value : laterValue > value) ? ListStep::replace : ListStep::keep;
}

// The rounds of later's lists as rounds of the totals: each listed round of later that an
// entry taken stands for is kept once among the totals' listed rounds, in later's order.
// When every one of them is taken (an archive whose rounds all tie), they follow the
// totals' own as they stand, one place further each by the same offset.
struct ListedRoundMap {
    std::vector<std::uint32_t> indexes;  // in the totals, by index in later, when not all taken
    std::uint32_t offset = 0;            // when all are
};

ListedRoundMap takeListedRounds(ListedRounds& into, const ListedRounds& from,
                                const std::vector<const RoundList*>& taken) {
    ListedRoundMap map;
    map.offset = static_cast<std::uint32_t>(into.tags.size());
    std::vector<std::uint8_t> used(from.tags.size(), 0);
    std::size_t usedCount = 0;
    for (const RoundList* list : taken) {
        for (const RoundListNode& node : list->entries) {
            usedCount += used[node.round] == 0 ? 1 : 0;
            used[node.round] = 1;
        }
    }
    if (usedCount == from.tags.size()) {
        into.tags.insert(into.tags.end(), from.tags.begin(), from.tags.end());
        return map;
    }
    map.indexes.assign(from.tags.size(), noListedRound);
    for (std::size_t k = 0; k < from.tags.size(); ++k) {
        if (used[k] != 0) {
            map.indexes[k] = static_cast<std::uint32_t>(into.tags.size());
            into.tags.push_back(from.tags[k]);
        }
    }
    return map;
}

void appendEntries(const ListedRoundMap& map, RoundList& list, const RoundList& later) {
    const std::size_t start = list.entries.size();
    list.entries.resize(start + later.entries.size());
    RoundListNode* out = list.entries.data() + start;
    if (map.indexes.empty()) {
        for (const RoundListNode& node : later.entries) {
            *out++ = RoundListNode{node.value, node.round + map.offset};
        }
        return;
    }
    for (const RoundListNode& node : later.entries) {
        *out++ = RoundListNode{node.value, map.indexes[node.round]};
    }
}

}  // namespace

void addLaterTotals(StatsTotals& totals, const StatsTotals& later) {
    totals.roundsCount += later.roundsCount;
    for (int h = 1; h <= holeCount; ++h) {
        totals.scoreSums.holes[h] =
            wrappingAdd(totals.scoreSums.holes[h], later.scoreSums.holes[h]);
        for (HoleCounters StatsTotals::*counters : scoreClassCounters) {
            (totals.*counters)[h] = wrappingAdd((totals.*counters)[h], (later.*counters)[h]);
        }
    }
    totals.scoreSums.outSum += later.scoreSums.outSum;
    totals.scoreSums.inSum += later.scoreSums.inSum;
    totals.scoreSums.total += later.scoreSums.total;
    for (int par = firstParClass; par <= lastParClass; ++par) {
        addCell(totals.parClassTotals[par], later.parClassTotals[par]);
    }
    for (int condition = 0; condition < conditionCount; ++condition) {
        for (int band = 1; band <= windBandCount; ++band) {
            addCell(totals.windConditionTotals[condition][band],
                    later.windConditionTotals[condition][band]);
        }
    }

    // The lists of later that are taken, and then their entries.
    std::vector<const RoundList*> taken;
    for (RoundList StatsTotals::*club : clubListMembers) {
        taken.push_back(&(later.*club));
    }
    ListStep steps[std::size(tieListMembers)];
    for (std::size_t k = 0; k < std::size(tieListMembers); ++k) {
        const TieListMember& tie = tieListMembers[k];
        steps[k] = tieListStep(totals.*tie.list, later.*tie.list, tie.best);
        if (steps[k] != ListStep::keep) {
            taken.push_back(&(later.*tie.list));
        }
    }
    const ListedRoundMap map = takeListedRounds(totals.listedRounds, later.listedRounds, taken);
    for (RoundList StatsTotals::*club : clubListMembers) {
        appendEntries(map, totals.*club, later.*club);
    }
    for (std::size_t k = 0; k < std::size(tieListMembers); ++k) {
        const TieListMember& tie = tieListMembers[k];
        if (steps[k] == ListStep::replace) {
            (totals.*tie.list).entries.clear();
        }
        if (steps[k] != ListStep::keep) {
            appendEntries(map, totals.*tie.list, later.*tie.list);
        }
    }
}

void addScoreTally(ScoreTally& tally, const ScoreTally& other) {
    for (int h = 0; h < holeCount; ++h) {
        for (int score = 0; score < holeScoreValues; ++score) {
            tally.timesMade[h][score] += other.timesMade[h][score];
        }
    }
}

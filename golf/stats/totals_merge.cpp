// Putting together the statistics of rounds tallied in parts.
#include "golf/stats/totals_merge.h"

#include <cstdint>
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

// The rounds of later's lists as rounds of the totals: each listed round of later that an
// entry taken stands for is kept once among the totals' listed rounds, when it is first
// taken.
struct ListedRoundMap {
    const ListedRounds& from;
    ListedRounds& into;
    std::vector<std::uint32_t> indexes;  // in into, by index in from; noListedRound until taken
};

RoundListNode takenNode(ListedRoundMap& map, const RoundListNode& node) {
    std::uint32_t& index = map.indexes[node.round];
    if (index == noListedRound) {
        index = static_cast<std::uint32_t>(map.into.tags.size());
        map.into.tags.push_back(map.from.tags[node.round]);
    }
    return RoundListNode{node.value, index};
}

void appendEntries(ListedRoundMap& map, RoundList& list, const RoundList& later) {
    for (const RoundListNode& node : later.entries) {
        list.entries.push_back(takenNode(map, node));
    }
}

// A tie list holds the rounds of its best (or worst) value in their order, or only the
// placeholder before any round: later's rounds follow totals' for the same value, replace
// them for a better one (and the placeholder for any), and change nothing for a worse one.
void addLaterTieList(ListedRoundMap& map, RoundList& list, const RoundList& later, bool best) {
    auto noRound = [](const RoundList& tie) {
        return tie.entries.empty() || isPlaceholder(tie.entries.back());
    };
    if (noRound(later)) {
        return;
    }
    if (!noRound(list)) {
        const std::int16_t value = list.entries.back().value;
        const std::int16_t laterValue = later.entries.back().value;
        if (laterValue != value && (best ? laterValue > value : laterValue < value)) {
            return;
        }
        if (laterValue != value) {
            list.entries.clear();
        }
    } else {
        list.entries.clear();
    }
    appendEntries(map, list, later);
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

    ListedRoundMap map{later.listedRounds, totals.listedRounds,
                       std::vector<std::uint32_t>(later.listedRounds.tags.size(), noListedRound)};
    for (RoundList StatsTotals::*club : clubListMembers) {
        appendEntries(map, totals.*club, later.*club);
    }
    for (const TieListMember& tie : tieListMembers) {
        addLaterTieList(map, totals.*tie.list, later.*tie.list, tie.best);
    }
}

void addScoreTally(ScoreTally& tally, const ScoreTally& other) {
    for (int h = 0; h < holeCount; ++h) {
        for (int score = 0; score < holeScoreValues; ++score) {
            tally.timesMade[h][score] += other.timesMade[h][score];
        }
    }
}

// Adding one included round to the statistics: per-hole sums and score classes, the
// par-class and wind-and-condition cells, the tie lists and the club lists.
#include "cardbook/stats/round_accumulation.h"

#include <algorithm>
#include <new>

#include "platform/program_stop.h"

namespace {

inline constexpr int dreamNineMargin = 9;  // strokes under the nine's par
inline constexpr std::uint32_t sub60Limit = 60;
inline constexpr int threeEaglesCount = 3;
inline constexpr int feathersRunLength = 6;

RoundListNode* newNode(std::int16_t value, const RoundTag& tag, RoundListNode* next) {
    RoundListNode* node = new (std::nothrow) RoundListNode{value, tag, next};
    if (node == nullptr) {
        stopProgram(outOfMemory, "allocating", "", "out of memory");
    }
    return node;
}

// Sums of a whole archive can pass the 32-bit signed range; they wrap instead of being
// undefined.
std::int32_t wrappingSum(std::int32_t sum, std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(sum) +
                                     static_cast<std::uint32_t>(value));
}

void addToCell(AverageCell& cell, std::int64_t value) {
    cell.sum = wrappingSum(cell.sum, value);
    ++cell.count;
}

// The placeholder gives way to any round, whatever its value, so that a best list never
// keeps it because every nine scored above 255.
void offerBest(RoundListNode*& head, std::uint32_t value, const RoundTag& tag) {
    auto shown = static_cast<std::int16_t>(value);
    if (head == nullptr || isPlaceholder(head) || shown <= head->value) {
        updateTieList(head, shown, tag);
    }
}

void offerWorst(RoundListNode*& head, std::uint32_t value, const RoundTag& tag) {
    auto shown = static_cast<std::int16_t>(value);
    if (head == nullptr || isPlaceholder(head) || shown >= head->value) {
        updateTieList(head, shown, tag);
    }
}

}  // namespace

void addRoundToTotals(StatsTotals& totals, const RoundRecord& round, const HoleCard& parCard) {
    const HoleCard& card = round.card;
    const RoundTag& tag = round.tag;

    ++totals.roundsCount;
    // A stored condition or band outside the table takes part in everything else.
    if (tag.condition >= 0 && tag.condition < conditionCount && tag.windBand >= 1 &&
        tag.windBand <= windBandCount) {
        addToCell(totals.windConditionTotals[tag.condition][tag.windBand], card.total);
    }

    // The holes are read in place, index i for hole i + 1: local copies measured slower,
    // as the loops below read several holes at once before the copy's stores are done.
    const std::int32_t* scores = card.holes + 1;
    const std::int32_t* pars = parCard.holes + 1;

    for (int i = 0; i < holeCount; ++i) {
        totals.scoreSums.holes[i + 1] += scores[i];
    }
    // The three par classes side by side, with masks rather than branches, so that the
    // compiler takes several holes at a time. Holes of any other par are in none.
    std::int32_t parSums[3] = {};
    std::int32_t parCounts[3] = {};
    for (int i = 0; i < holeCount; ++i) {
        // All ones on a hole of that par, else 0.
        std::int32_t ofPar3 = -static_cast<std::int32_t>(pars[i] == firstParClass);
        std::int32_t ofPar4 = -static_cast<std::int32_t>(pars[i] == firstParClass + 1);
        std::int32_t ofPar5 = -static_cast<std::int32_t>(pars[i] == lastParClass);
        parSums[0] += scores[i] & ofPar3;
        parSums[1] += scores[i] & ofPar4;
        parSums[2] += scores[i] & ofPar5;
        parCounts[0] -= ofPar3;
        parCounts[1] -= ofPar4;
        parCounts[2] -= ofPar5;
    }
    // The sums and the counts in loops of their own: paired, the compiler builds each
    // pair in memory and reads it back before the stores are done.
    for (int c = 0; c < 3; ++c) {
        AverageCell& cell = totals.parClassTotals[firstParClass + c];
        cell.sum = wrappingSum(cell.sum, parSums[c]);
    }
    for (int c = 0; c < 3; ++c) {
        totals.parClassTotals[firstParClass + c].count += parCounts[c];
    }

    // Each of these loops does one thing over the 18 holes, so that the compiler can take
    // several holes at a time.
    int eaglesOrBetter = 0;
    int overPar = 0;
    int singleHoleEntries = 0;  // holes that enter the hole-in-one or double eagle club
    for (int i = 0; i < holeCount; ++i) {
        eaglesOrBetter += scores[i] <= pars[i] - 2;
    }
    for (int i = 0; i < holeCount; ++i) {
        overPar += scores[i] > pars[i];
    }
    for (int i = 0; i < holeCount; ++i) {
        singleHoleEntries += (scores[i] == pars[i] - 3) | (scores[i] == 1);
    }
    // The class indexes the counter arrays, strokes over par + 3 from doubleEagles to
    // tripleBogeys and everything else in others: a branch on the class would be
    // mispredicted on most holes. The table of the members is constant; pointers gathered
    // on every call measured slower in the walk.
    constexpr std::uint32_t othersIndex = 7;
    using HoleCounters = std::int32_t[holeCount + 1];
    static constexpr HoleCounters StatsTotals::*classCounters[] = {
        &StatsTotals::doubleEagles, &StatsTotals::eagles, &StatsTotals::birdies,
        &StatsTotals::pars,         &StatsTotals::bogeys, &StatsTotals::doubleBogeys,
        &StatsTotals::tripleBogeys, &StatsTotals::others};
    for (int i = 0; i < holeCount; ++i) {
        auto index = static_cast<std::uint32_t>(scores[i] - pars[i] + 3);
        ++(totals.*classCounters[index < othersIndex ? index : othersIndex])[i + 1];
    }

    // A run of 6 holes under par needs 6 such holes; only then is the longest run measured.
    int underPar = 0;
    for (int i = 0; i < holeCount; ++i) {
        underPar += scores[i] < pars[i];
    }
    int longestRun = 0;
    if (underPar >= feathersRunLength) {
        int currentRun = 0;
        for (int i = 0; i < holeCount; ++i) {
            currentRun = scores[i] < pars[i] ? currentRun + 1 : 0;
            longestRun = std::max(longestRun, currentRun);
        }
    }

    // Holes in one and double eagles are rare; the holes are visited in order, as the
    // lists expect.
    if (singleHoleEntries != 0) {
        for (int i = 0; i < holeCount; ++i) {
            auto hole = static_cast<std::int16_t>(i + 1);
            if (scores[i] == pars[i] - 3) {
                pushRoundNode(totals.doubleEagleClub, hole, tag);
            }
            if (scores[i] == 1) {
                pushRoundNode(totals.holeInOneClub, hole, tag);
            }
        }
    }

    totals.scoreSums.outSum += card.outSum;
    totals.scoreSums.inSum += card.inSum;
    totals.scoreSums.total += card.total;

    offerWorst(totals.worstOut, card.outSum, tag);
    offerBest(totals.bestOut, card.outSum, tag);
    offerWorst(totals.worstIn, card.inSum, tag);
    offerBest(totals.bestIn, card.inSum, tag);
    offerWorst(totals.worstTotal, card.total, tag);
    offerBest(totals.bestTotal, card.total, tag);

    auto total = static_cast<std::int16_t>(card.total);
    if (eaglesOrBetter >= threeEaglesCount) {
        pushRoundNode(totals.threeEaglesClub, total, tag);
    }
    if (overPar == 0) {
        pushRoundNode(totals.noBogeysClub, total, tag);
    }
    // Signed, so that a par sum below 9 does not wrap.
    if (static_cast<std::int64_t>(card.outSum) <=
        static_cast<std::int64_t>(parCard.outSum) - dreamNineMargin) {
        pushRoundNode(totals.dreamNineFront, static_cast<std::int16_t>(card.outSum), tag);
    }
    if (static_cast<std::int64_t>(card.inSum) <=
        static_cast<std::int64_t>(parCard.inSum) - dreamNineMargin) {
        pushRoundNode(totals.dreamNineBack, static_cast<std::int16_t>(card.inSum), tag);
    }
    if (card.total < sub60Limit) {
        pushRoundNode(totals.sub60Club, total, tag);
    }
    if (longestRun >= feathersRunLength) {
        pushRoundNode(totals.feathersClub, static_cast<std::int16_t>(longestRun), tag);
    }
}

void updateTieList(RoundListNode*& head, std::int16_t value, const RoundTag& tag) {
    if (head == nullptr || value != head->value || isPlaceholder(head)) {
        freeRoundList(head);
    }
    head = newNode(value, tag, head);
}

void pushRoundNode(RoundListNode*& head, std::int16_t value, const RoundTag& tag) {
    head = newNode(value, tag, head);
}

void freeRoundList(RoundListNode*& head) {
    while (head != nullptr) {
        RoundListNode* next = head->next;
        delete head;
        head = next;
    }
}

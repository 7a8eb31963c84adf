// Adding one included round to the statistics: per-hole sums and score classes, the
// par-class and wind-and-condition cells, the tie lists and the club lists.
#include "cardbook/stats/round_accumulation.h"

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

void freeList(RoundListNode*& head) {
    while (head != nullptr) {
        RoundListNode* next = head->next;
        delete head;
        head = next;
    }
}

// Sums of a whole archive can pass the 32-bit signed range; they wrap instead of being
// undefined.
void addToCell(AverageCell& cell, std::int64_t value) {
    cell.sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(cell.sum) +
                                         static_cast<std::uint32_t>(value));
    ++cell.count;
}

// The counter array of a hole score s on a hole of par p.
std::int32_t* scoreClass(StatsTotals& totals, std::int32_t s, std::int32_t p) {
    switch (s - p) {
        case -3:
            return totals.doubleEagles;
        case -2:
            return totals.eagles;
        case -1:
            return totals.birdies;
        case 0:
            return totals.pars;
        case 1:
            return totals.bogeys;
        case 2:
            return totals.doubleBogeys;
        case 3:
            return totals.tripleBogeys;
        default:
            return totals.others;
    }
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

    int eaglesOrBetter = 0;
    int overPar = 0;
    int currentRun = 0;
    int longestRun = 0;
    for (int h = 1; h <= holeCount; ++h) {
        std::int32_t s = card.holes[h];
        std::int32_t p = parCard.holes[h];
        if (p >= firstParClass && p <= lastParClass) {
            addToCell(totals.parClassTotals[p], s);
        }
        ++scoreClass(totals, s, p)[h];
        if (s == p - 3) {
            pushRoundNode(totals.doubleEagleClub, static_cast<std::int16_t>(h), tag);
        }
        totals.scoreSums.holes[h] += s;
        if (s == 1) {
            pushRoundNode(totals.holeInOneClub, static_cast<std::int16_t>(h), tag);
        }
        if (s <= p - 2) {
            ++eaglesOrBetter;
        }
        if (s > p) {
            ++overPar;
        }
        if (s < p) {
            ++currentRun;
        } else {
            if (currentRun > longestRun) {
                longestRun = currentRun;
            }
            currentRun = 0;
        }
    }
    if (currentRun > longestRun) {
        longestRun = currentRun;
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
        freeList(head);
    }
    head = newNode(value, tag, head);
}

void pushRoundNode(RoundListNode*& head, std::int16_t value, const RoundTag& tag) {
    head = newNode(value, tag, head);
}

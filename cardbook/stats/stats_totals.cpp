// The starting state of the statistics accumulators, and the placeholder of a tie list.
#include "cardbook/stats/stats_totals.h"

#include <new>

#include "platform/program_stop.h"

namespace {

// A node whose tag is left at its defaults: its windBand of 0 marks it as standing for
// no round.
RoundListNode* newPlaceholder(std::int16_t value) {
    RoundListNode* node = new (std::nothrow) RoundListNode;
    if (node == nullptr) {
        stopProgram(outOfMemory, "allocating", "", "out of memory");
    }
    node->value = value;
    return node;
}

}  // namespace

void resetTotals(StatsTotals& totals) {
    totals.roundsCount = 0;
    for (int h = 1; h <= holeCount; ++h) {
        totals.doubleEagles[h] = 0;
        totals.eagles[h] = 0;
        totals.birdies[h] = 0;
        totals.pars[h] = 0;
        totals.bogeys[h] = 0;
        totals.doubleBogeys[h] = 0;
        totals.tripleBogeys[h] = 0;
        totals.others[h] = 0;
        totals.handicapOrder[h] = h;
        totals.holeDifficulty[h] = 0;
        totals.scoreSums.holes[h] = 0;
    }

    // The old heads are not freed: the reset runs once, before the first round is read.
    totals.bestOut = newPlaceholder(bestListPlaceholderValue);
    totals.worstOut = newPlaceholder(worstListPlaceholderValue);
    totals.bestIn = newPlaceholder(bestListPlaceholderValue);
    totals.worstIn = newPlaceholder(worstListPlaceholderValue);
    totals.bestTotal = newPlaceholder(bestListPlaceholderValue);
    totals.worstTotal = newPlaceholder(worstListPlaceholderValue);

    totals.scoreSums.outSum = 0;
    totals.scoreSums.inSum = 0;
    totals.scoreSums.total = 0;

    for (int par = firstParClass; par <= lastParClass; ++par) {
        totals.parClassTotals[par] = AverageCell{};
    }
    for (auto& conditionRow : totals.windConditionTotals) {
        for (AverageCell& cell : conditionRow) {
            cell = AverageCell{};
        }
    }

    totals.holeInOneClub = nullptr;
    totals.doubleEagleClub = nullptr;
    totals.threeEaglesClub = nullptr;
    totals.noBogeysClub = nullptr;
    totals.dreamNineFront = nullptr;
    totals.dreamNineBack = nullptr;
    totals.sub60Club = nullptr;
    totals.feathersClub = nullptr;
}

// The starting state of the statistics accumulators, and the rounds their lists stand for.
#include "golf/stats/stats_totals.h"

namespace {

// A tie list's single placeholder entry.
void startTieList(RoundList& list, std::int16_t placeholderValue) {
    // Whatever the list held is dropped, so a tie list has one entry after a reset and
    // entries.back() can be read; the round noListedRound, not the value, marks the placeholder.
    list.entries.assign(1, RoundListNode{placeholderValue, noListedRound});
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
        // The order starts with each hole at its own place, so every hole stands in it exactly
        // once.
        totals.handicapOrder[h] = h;
        totals.holeDifficulty[h] = 0;
        totals.scoreSums.holes[h] = 0;
    }

    // A first nine of 40 is below 255 and above 0, so it betters the placeholder of a best and of
    // a worst list alike.
    startTieList(totals.bestOut, bestListPlaceholderValue);
    startTieList(totals.worstOut, worstListPlaceholderValue);
    startTieList(totals.bestIn, bestListPlaceholderValue);
    startTieList(totals.worstIn, worstListPlaceholderValue);
    startTieList(totals.bestTotal, bestListPlaceholderValue);
    startTieList(totals.worstTotal, worstListPlaceholderValue);

    totals.scoreSums.outSum = 0;
    totals.scoreSums.inSum = 0;
    totals.scoreSums.total = 0;

    for (int par = firstParClass; par <= lastParClass; ++par) {
        totals.parClassTotals[par] = AverageCell{};
    }
    // Clears whole rows, the slot of index 0 included, though bands run from 1.
    for (auto& conditionRow : totals.windConditionTotals) {
        for (AverageCell& cell : conditionRow) {
            cell = AverageCell{};
        }
    }

    // Club lists get no placeholder: addLaterTotals takes their entries unchecked and uses each
    // round as an index into the tags.
    for (RoundList* club : clubLists(totals)) {
        club->entries.clear();
    }
    // Entries refer to tags by index, so the tags may go only together with the entries of all
    // lists.
    totals.listedRounds.tags.clear();
}

std::array<RoundList*, clubListCount> clubLists(StatsTotals& totals) {
    return {&totals.holeInOneClub, &totals.doubleEagleClub, &totals.threeEaglesClub,
            &totals.noBogeysClub,  &totals.dreamNineFront,  &totals.dreamNineBack,
            &totals.sub60Club,     &totals.feathersClub};
}

// Best and worst lists alternate, so an even index is a best list. The pointers lead into totals
// itself and last only as long as it does.
std::array<RoundList*, tieListCount> tieLists(StatsTotals& totals) {
    return {&totals.bestOut, &totals.worstOut,  &totals.bestIn,
            &totals.worstIn, &totals.bestTotal, &totals.worstTotal};
}

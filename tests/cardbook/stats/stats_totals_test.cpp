// The starting state that resetTotals gives the statistics, and the tie lists'
// placeholder.
#include "cardbook/stats/stats_totals.h"

#include <gtest/gtest.h>

#include "cardbook/stats/round_accumulation.h"
#include "tests/cardbook/stats/round_lists.h"

namespace {

// Totals whose every field holds something other than its starting value.
void dirty(StatsTotals& totals) {
    totals.roundsCount = 17;
    for (int h = 1; h <= holeCount; ++h) {
        for (std::int32_t* counter :
             {totals.doubleEagles, totals.eagles, totals.birdies, totals.pars, totals.bogeys,
              totals.doubleBogeys, totals.tripleBogeys, totals.others}) {
            counter[h] = 5;
        }
        // The reversed order differs at every hole from the one a reset gives, since 19 - h equals
        // h for no whole number: hole 1 gets 18 and hole 18 gets 1.
        totals.handicapOrder[h] = 19 - h;
        // A reset is expected to leave the ranks alone, so the test looks for this 7 again
        // afterwards.
        totals.handicapRank[h] = 7;
        totals.holeDifficulty[h] = 2.5;
        totals.scoreSums.holes[h] = 99;
    }
    totals.scoreSums.outSum = 1;
    totals.scoreSums.inSum = 2;
    totals.scoreSums.total = 3;
    for (AverageCell& cell : totals.parClassTotals) {
        cell = AverageCell{10, 2};
    }
    for (auto& row : totals.windConditionTotals) {
        for (AverageCell& cell : row) {
            cell = AverageCell{10, 2};
        }
    }
    // The eight clubs get an entry, and so do a best and a worst tie list. A reset that appended
    // the placeholder without clearing first would leave two entries in those.
    for (RoundList* list :
         {&totals.holeInOneClub, &totals.doubleEagleClub, &totals.threeEaglesClub,
          &totals.noBogeysClub, &totals.dreamNineFront, &totals.dreamNineBack, &totals.sub60Club,
          &totals.feathersClub, &totals.bestOut, &totals.worstTotal}) {
        list->entries.push_back(RoundListNode{5, 0});
    }
    // The nodes above refer to tag 0, so one tag has to exist.
    totals.listedRounds.tags.resize(1);
}

}  // namespace

TEST(ResetTotals, GivesEveryCounterSumAndListItsStartingState) {
    StatsTotals totals;
    // Without this step the checks could pass on the initial values of a new StatsTotals, whatever
    // resetTotals did.
    dirty(totals);

    resetTotals(totals);

    EXPECT_EQ(totals.roundsCount, 0u);
    for (int h = 1; h <= holeCount; ++h) {
        SCOPED_TRACE("hole " + std::to_string(h));
        for (const std::int32_t* counter :
             {totals.doubleEagles, totals.eagles, totals.birdies, totals.pars, totals.bogeys,
              totals.doubleBogeys, totals.tripleBogeys, totals.others}) {
            EXPECT_EQ(counter[h], 0);
        }
        EXPECT_EQ(totals.handicapOrder[h], h);
        EXPECT_EQ(totals.holeDifficulty[h], 0.0);
        EXPECT_EQ(totals.scoreSums.holes[h], 0);
        EXPECT_EQ(totals.handicapRank[h], 7) << "the ranking writes its ranks itself";
    }
    EXPECT_EQ(totals.scoreSums.outSum, 0u);
    EXPECT_EQ(totals.scoreSums.inSum, 0u);
    EXPECT_EQ(totals.scoreSums.total, 0u);
    for (int par = firstParClass; par <= lastParClass; ++par) {
        EXPECT_EQ(totals.parClassTotals[par].sum, 0);
        EXPECT_EQ(totals.parClassTotals[par].count, 0);
    }
    for (int condition = 0; condition < conditionCount; ++condition) {
        for (int band = 1; band <= windBandCount; ++band) {
            EXPECT_EQ(totals.windConditionTotals[condition][band].sum, 0);
            EXPECT_EQ(totals.windConditionTotals[condition][band].count, 0);
        }
    }
    for (const RoundList* club :
         {&totals.holeInOneClub, &totals.doubleEagleClub, &totals.threeEaglesClub,
          &totals.noBogeysClub, &totals.dreamNineFront, &totals.dreamNineBack, &totals.sub60Club,
          &totals.feathersClub}) {
        EXPECT_TRUE(club->entries.empty());
    }
    for (const RoundList* best : {&totals.bestOut, &totals.bestIn, &totals.bestTotal}) {
        // The best lists start from 255 and the worst lists from 0, so a score such as 72 beats
        // both: it is below the one and above the other. Comparing whole vectors also shows that
        // the placeholder stands alone.
        EXPECT_EQ(listValues(*best), std::vector<int>{255});
        EXPECT_TRUE(isPlaceholder(best->entries.back()));
    }
    for (const RoundList* worst : {&totals.worstOut, &totals.worstIn, &totals.worstTotal}) {
        EXPECT_EQ(listValues(*worst), std::vector<int>{0});
        EXPECT_TRUE(isPlaceholder(worst->entries.back()));
    }
    // Nodes name their tags by index, so tags left over from before the reset would shift the
    // numbering for rounds added later.
    EXPECT_TRUE(totals.listedRounds.tags.empty());
}

TEST(TieListPlaceholder, IsNoLongerAtTheHeadOnceARoundWasAdded) {
    ResetTotals reset;
    // One round enters all six lists and takes the placeholder's place; the size of 1 checked
    // below shows that the placeholder is not kept behind it.
    addRoundToTotals(reset.totals, roundOf("JOE", standardPars()), cardOf(standardPars()));
    const StatsTotals& t = reset.totals;
    for (const RoundList* list :
         {&t.bestOut, &t.worstOut, &t.bestIn, &t.worstIn, &t.bestTotal, &t.worstTotal}) {
        // This is an ASSERT because back() on an empty vector is undefined, so the test must stop
        // before the next line.
        ASSERT_EQ(list->entries.size(), 1u);
        EXPECT_FALSE(isPlaceholder(list->entries.back()));
    }
}

// What resetTotals gives the statistics: the start of a new run, with a placeholder at the
// head of each tie list.
#include "golf/stats/stats_totals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cardbook/reports/totals_report.h"
#include "golf/stats/hole_ranking.h"
#include "golf/stats/round_accumulation.h"
#include "tests/support/round_lists.h"

namespace {

// Every figure the reports print of the totals, and every list with its rounds.
std::vector<std::string> figuresOf(StatsTotals& totals, const HoleCard& pars) {
    rankHandicaps(totals, pars);
    std::vector<std::string> figures{std::to_string(totals.roundsCount)};
    for (int h = 1; h <= holeCount; ++h) {
        figures.push_back(holeLine(totals, pars, h));
    }
    figures.push_back(nineLine("OUT ", pars.outSum, totals.scoreSums.outSum, totals.roundsCount));
    figures.push_back(nineLine("IN ", pars.inSum, totals.scoreSums.inSum, totals.roundsCount));
    figures.push_back(nineLine("TOTAL ", pars.total, totals.scoreSums.total, totals.roundsCount));
    figures.push_back(parClassLine(totals));
    for (int band = 1; band <= windBandCount; ++band) {
        figures.push_back(windBandLine(totals, band));
    }
    figures.push_back(conditionTotalsLine(totals));
    for (const RoundList* list :
         {&totals.holeInOneClub, &totals.doubleEagleClub, &totals.threeEaglesClub,
          &totals.noBogeysClub, &totals.dreamNineFront, &totals.dreamNineBack, &totals.sub60Club,
          &totals.feathersClub, &totals.bestOut, &totals.worstOut, &totals.bestIn, &totals.worstIn,
          &totals.bestTotal, &totals.worstTotal}) {
        std::string entries;
        std::vector<int> values = listValues(*list);
        std::vector<std::string> names = listNames(totals, *list);
        for (std::size_t k = 0; k < values.size(); ++k) {
            entries += std::to_string(values[k]) + " " + names[k] + "; ";
        }
        figures.push_back(entries);
    }
    return figures;
}

}  // namespace

// A reset starts a new run: whatever rounds the totals held, one round after the reset
// gives exactly the figures and lists it gives on totals that were never used.
TEST(ResetTotals, StartsANewRunWhateverTheTotalsHeld) {
    const HoleCard pars = cardOf(standardPars());
    const RoundRecord round =
        roundOf("JOE", withHoles(standardPars(), {{1, 1}, {10, 3}, {12, 2}}), 2, 3);

    StatsTotals fresh;
    resetTotals(fresh);
    addRoundToTotals(fresh, round, pars);

    StatsTotals used;
    resetTotals(used);
    for (std::uint8_t strokes : std::initializer_list<std::uint8_t>{2, 3, 5, 6, 9}) {
        addRoundToTotals(used, roundOf("ANN", allHoles(strokes), 0, 1), pars);
        addRoundToTotals(used, roundOf("BOB", withHoles(standardPars(), {{7, strokes}}), 1, 2),
                         pars);
    }
    resetTotals(used);
    addRoundToTotals(used, round, pars);

    EXPECT_EQ(figuresOf(used, pars), figuresOf(fresh, pars));
    EXPECT_EQ(used.listedRounds.tags.size(), 1u);
}

TEST(TieListPlaceholder, IsNoLongerAtTheHeadOnceARoundWasAdded) {
    ResetTotals reset;
    addRoundToTotals(reset.totals, roundOf("JOE", standardPars()), cardOf(standardPars()));
    const StatsTotals& t = reset.totals;
    for (const RoundList* list :
         {&t.bestOut, &t.worstOut, &t.bestIn, &t.worstIn, &t.bestTotal, &t.worstTotal}) {
        ASSERT_EQ(list->entries.size(), 1u);
        EXPECT_FALSE(isPlaceholder(list->entries.back()));
    }
}

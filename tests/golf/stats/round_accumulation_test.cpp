// Adding rounds to the statistics: score classes, club lists, tie lists, and the
// par-class and wind-and-condition cells.
#include "golf/stats/round_accumulation.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "tests/support/round_lists.h"
#include "tests/support/same_totals.h"
#include "tests/support/test_platform.h"

namespace {

// Standard pars: 4 4 3 5 4 4 3 4 5 / 4 3 5 4 4 4 3 5 4, 36 + 36 = 72.
const HoleScores pars = standardPars();

// The lists one round is expected to enter, or did enter. Each member defaults to empty so that a
// case names just the clubs it reaches. A club left out is thereby expected to stay empty, which
// makes every case also a check that no other club took the round.
struct ClubLists {
    std::vector<int> holeInOne = {};
    std::vector<int> doubleEagle = {};
    std::vector<int> threeEagles = {};
    std::vector<int> noBogeys = {};
    std::vector<int> dreamFront = {};
    std::vector<int> dreamBack = {};
    std::vector<int> sub60 = {};
    std::vector<int> feathers = {};
};

// Fills ClubLists by position, so the order here must follow the order of its members. They all
// have the same type, and two swapped lines would compile and compare the wrong clubs.
ClubLists clubListsOf(const StatsTotals& totals) {
    return {listValues(totals.holeInOneClub),   listValues(totals.doubleEagleClub),
            listValues(totals.threeEaglesClub), listValues(totals.noBogeysClub),
            listValues(totals.dreamNineFront),  listValues(totals.dreamNineBack),
            listValues(totals.sub60Club),       listValues(totals.feathersClub)};
}

// A round, the card it is played on and the club lists it must produce. The card is held by
// address: cases that leave it out point at pars, and the ScoreTally test picks its club rounds by
// comparing that address.
struct ClubCase {
    const char* what;
    HoleScores scores;
    ClubLists expected;
    const HoleScores* coursePars = &pars;
};

// On the standard card a total below 60 needs at least 13 strokes under par, which would bring
// other clubs in. With a par of 54, five bogeys give 59 and reach the sub-60 list alone.
const HoleScores par54 = allHoles(3);

// What a list's value means depends on the club: a hole number for holes in one and double eagles,
// the round's total for three eagles, no bogeys and sub-60, the nine's sum for the dream nines,
// the length of the run for feathers. With holes 1, 4 and 9 played in 1, 2 and 2 against 4, 5 and
// 5, the front nine is 36 - 9 = 27 and the total 63. The cases sit in pairs around each limit: 27
// against 28 for a nine, a run of 6 against 5, a total of 59 against 60.
const ClubCase clubCases[] = {
    {"hole in one on a par 3", withHoles(pars, {{3, 1}}), {.holeInOne = {3}, .noBogeys = {70}}},
    {"hole in one on a par 4",
     withHoles(pars, {{1, 1}}),
     {.holeInOne = {1}, .doubleEagle = {1}, .noBogeys = {69}}},
    // The ace on the par 5 is the third hole at 2 or more under par.
    {"hole in one on a par 5 counts as an eagle or better",
     withHoles(pars, {{4, 1}, {9, 3}, {12, 3}}),
     {.holeInOne = {4}, .threeEagles = {64}, .noBogeys = {64}}},
    {"two eagles are not enough", withHoles(pars, {{9, 3}, {12, 3}}), {.noBogeys = {68}}},
    {"three eagles with a bogey",
     withHoles(pars, {{4, 3}, {9, 3}, {12, 3}, {1, 5}}),
     {.threeEagles = {67}}},
    {"sub-par run of 6 through hole 18",
     withHoles(pars, {{13, 3}, {14, 3}, {15, 3}, {16, 2}, {17, 4}, {18, 3}}),
     {.noBogeys = {66}, .feathers = {6}}},
    {"sub-par run of 5 through hole 18",
     withHoles(pars, {{14, 3}, {15, 3}, {16, 2}, {17, 4}, {18, 3}}),
     {.noBogeys = {67}}},
    {"the longest of two runs counts",
     withHoles(pars,
               {{1, 3}, {2, 3}, {3, 2}, {5, 3}, {6, 3}, {7, 2}, {8, 3}, {9, 4}, {10, 3}, {11, 2}}),
     {.noBogeys = {62}, .feathers = {7}}},
    {"a run broken by a bogey",
     withHoles(pars, {{1, 3},
                      {2, 3},
                      {3, 2},
                      {4, 4},
                      {5, 3},
                      {6, 5},
                      {7, 2},
                      {8, 3},
                      {9, 4},
                      {10, 3},
                      {11, 2}}),
     {}},
    {"front nine 9 under its par",
     withHoles(pars, {{1, 1}, {4, 2}, {9, 2}}),
     {.holeInOne = {1},
      .doubleEagle = {9, 4, 1},
      .threeEagles = {63},
      .noBogeys = {63},
      .dreamFront = {27}}},
    {"front nine 8 under its par",
     withHoles(pars, {{1, 2}, {4, 2}, {9, 2}}),
     {.doubleEagle = {9, 4}, .threeEagles = {64}, .noBogeys = {64}}},
    {"back nine 9 under its par",
     withHoles(pars, {{12, 2}, {17, 2}, {18, 1}}),
     {.holeInOne = {18},
      .doubleEagle = {18, 17, 12},
      .threeEagles = {63},
      .noBogeys = {63},
      .dreamBack = {27}}},
    {"total of 59 on a par-54 course",
     withHoles(allHoles(3), {{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}}),
     {.sub60 = {59}},
     &par54},
    {"total of 60 on a par-54 course",
     withHoles(allHoles(3), {{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}}),
     {},
     &par54},
    {"no bogeys whatever the birdies", withHoles(pars, {{2, 3}, {11, 2}}), {.noBogeys = {70}}},
    {"a round of pars", pars, {.noBogeys = {72}}},
};

}  // namespace

// Every case starts from newly reset totals, so a list can hold entries of its one round and
// nothing else. All eight lists are compared, the empty ones too.
TEST(RoundAccumulation, ClubListsTakeTheRoundsThatQualify) {
    for (const ClubCase& c : clubCases) {
        SCOPED_TRACE(c.what);
        ResetTotals reset;
        addRoundToTotals(reset.totals, roundOf("JOE", c.scores), cardOf(*c.coursePars));
        ClubLists got = clubListsOf(reset.totals);
        // EXPECT rather than ASSERT lets one failing case show every club that differs, under the
        // case's name from the trace.
        EXPECT_EQ(got.holeInOne, c.expected.holeInOne);
        EXPECT_EQ(got.doubleEagle, c.expected.doubleEagle);
        EXPECT_EQ(got.threeEagles, c.expected.threeEagles);
        EXPECT_EQ(got.noBogeys, c.expected.noBogeys);
        EXPECT_EQ(got.dreamFront, c.expected.dreamFront);
        EXPECT_EQ(got.dreamBack, c.expected.dreamBack);
        EXPECT_EQ(got.sub60, c.expected.sub60);
        EXPECT_EQ(got.feathers, c.expected.feathers);
    }
}

// The order holds within a round as well as between rounds: the holes are entered in playing
// order, so ANN's ace on 16 stands before her ace on 7, and both before JOE's older one.
TEST(RoundAccumulation, ClubListsRunNewestFirst) {
    ResetTotals reset;
    HoleCard parCard = cardOf(pars);
    addRoundToTotals(reset.totals, roundOf("JOE", withHoles(pars, {{3, 1}})), parCard);
    addRoundToTotals(reset.totals, roundOf("ANN", withHoles(pars, {{7, 1}, {16, 1}})), parCard);
    EXPECT_EQ(listValues(reset.totals.holeInOneClub), (std::vector<int>{16, 7, 3}));
    // A round is named once for each entry, not once for each list, so ANN's two aces give her
    // name twice.
    EXPECT_EQ(listNames(reset.totals, reset.totals.holeInOneClub),
              (std::vector<std::string>{"ANN", "ANN", "JOE"}));
}

namespace {

using CounterArray = std::int32_t (StatsTotals::*)[holeCount + 1];

// Every score class, as pointers to members, so that the test can look for the one counter that
// moved and at the same time see that the other seven did not. A class missing from this list
// would go unchecked.
const CounterArray counterArrays[] = {
    &StatsTotals::doubleEagles, &StatsTotals::eagles, &StatsTotals::birdies,
    &StatsTotals::pars,         &StatsTotals::bogeys, &StatsTotals::doubleBogeys,
    &StatsTotals::tripleBogeys, &StatsTotals::others,
};

// A par, a score on it and the one counter that must take it.
struct ScoreClassCase {
    std::uint8_t par;
    std::uint8_t strokes;
    CounterArray counter;
};

// The class follows from strokes minus par alone: -3 is a double eagle, 0 a par, +3 a triple
// bogey, and anything outside -3 to +3 goes to others. An ace on a par 5 is -4 and so counts as
// others, while 252 on a par of 255 is -3 and a double eagle. A par of 0 has a class too, although
// it has no par-class cell.
const ScoreClassCase scoreClassCases[] = {
    {3, 1, &StatsTotals::eagles},           {4, 1, &StatsTotals::doubleEagles},
    {5, 1, &StatsTotals::others},           {4, 0, &StatsTotals::others},
    {5, 2, &StatsTotals::doubleEagles},     {4, 2, &StatsTotals::eagles},
    {4, 3, &StatsTotals::birdies},          {4, 4, &StatsTotals::pars},
    {4, 5, &StatsTotals::bogeys},           {4, 6, &StatsTotals::doubleBogeys},
    {4, 7, &StatsTotals::tripleBogeys},     {4, 8, &StatsTotals::others},
    {3, 255, &StatsTotals::others},         {0, 0, &StatsTotals::pars},
    {255, 252, &StatsTotals::doubleEagles},
};

}  // namespace

// Both the score and the par of hole 5 are replaced while the other holes keep their standard par,
// so the strokes minus par on hole 5 are exactly those of the case.
TEST(RoundAccumulation, EachHoleScoreCountsInExactlyOneScoreClass) {
    const int hole = 5;
    for (const ScoreClassCase& c : scoreClassCases) {
        SCOPED_TRACE("par " + std::to_string(c.par) + ", strokes " + std::to_string(c.strokes));
        ResetTotals reset;
        addRoundToTotals(reset.totals, roundOf("JOE", withHoles(pars, {{hole, c.strokes}})),
                         cardOf(withHoles(pars, {{hole, c.par}})));
        for (CounterArray counter : counterArrays) {
            // Pointers to members compare equal only for the same member, so the expected count is
            // 1 for the case's own counter and 0 for each of the others.
            EXPECT_EQ((reset.totals.*counter)[hole], counter == c.counter ? 1 : 0);
        }
        // A score in the class others still adds its full strokes to the sum, 255 included.
        EXPECT_EQ(reset.totals.scoreSums.holes[hole], c.strokes);
    }
}

namespace {

using ListHead = RoundList StatsTotals::*;

// A round, the tie list to look at and the value it must show there. The list is a pointer to
// member, which lets one loop serve all six lists.
struct TieListCase {
    const char* what;
    ListHead list;
    HoleScores scores;
    int value;
};

// Rounds whose value meets a placeholder as a tie, or lies beyond a best list's
// placeholder: each must stand in the list alone, the placeholder gone.
const TieListCase placeholderCases[] = {
    {"front nine of 255 on bestOut", &StatsTotals::bestOut, withHoles(allHoles(28), {{9, 31}}),
     255},
    {"back nine of 255 on bestIn", &StatsTotals::bestIn, withHoles(allHoles(28), {{18, 31}}), 255},
    {"total of 255 on bestTotal", &StatsTotals::bestTotal, withHoles(allHoles(14), {{18, 17}}),
     255},
    {"front nine of 0 on worstOut", &StatsTotals::worstOut, withHoles(allHoles(0), {{18, 4}}), 0},
    {"back nine of 0 on worstIn", &StatsTotals::worstIn, withHoles(allHoles(0), {{1, 4}}), 0},
    {"total of 0 on worstTotal", &StatsTotals::worstTotal, allHoles(0), 0},
    {"front nine above 255 on bestOut", &StatsTotals::bestOut, allHoles(30), 270},
    {"total above 255 on bestTotal", &StatsTotals::bestTotal, allHoles(30), 540},
};

}  // namespace

// Judged by value alone, a best nine of 255 would tie with the placeholder and stand beside it,
// and one of 30 * 9 = 270 would lose to it and be turned away. Checking the whole list, values and
// names, shows that the placeholder must give way to the first round whatever its value.
TEST(TieList, ARoundEqualToThePlaceholderValueReplacesIt) {
    for (const TieListCase& c : placeholderCases) {
        SCOPED_TRACE(c.what);
        ResetTotals reset;
        addRoundToTotals(reset.totals, roundOf("JOE", c.scores), cardOf(pars));
        const RoundList& list = reset.totals.*c.list;
        EXPECT_EQ(listValues(list), std::vector<int>{c.value});
        EXPECT_EQ(listNames(reset.totals, list), std::vector<std::string>{"JOE"});

        // A second round of the same value now joins it.
        addRoundToTotals(reset.totals, roundOf("ANN", c.scores), cardOf(pars));
        // From here on the ordinary rule for ties applies: the equal value joins the list, in
        // front of the older one.
        EXPECT_EQ(listNames(reset.totals, reset.totals.*c.list),
                  (std::vector<std::string>{"ANN", "JOE"}));
    }
}

// With no earlier round to compare with, the first one is both the best and the worst of each nine
// and of the total. The two changed holes make OUT 36 + 2 = 38 and IN 36 - 2 = 34, so a mix-up of
// the nines would show although the total stays 72.
TEST(TieList, FirstRoundStandsAloneInAllSixLists) {
    ResetTotals reset;
    HoleScores scores = withHoles(pars, {{1, 6}, {12, 3}});  // OUT 38, IN 34, total 72
    addRoundToTotals(reset.totals, roundOf("JOE", scores), cardOf(pars));
    const StatsTotals& t = reset.totals;
    EXPECT_EQ(listValues(t.worstOut), std::vector<int>{38});
    EXPECT_EQ(listValues(t.bestOut), std::vector<int>{38});
    EXPECT_EQ(listValues(t.worstIn), std::vector<int>{34});
    EXPECT_EQ(listValues(t.bestIn), std::vector<int>{34});
    EXPECT_EQ(listValues(t.worstTotal), std::vector<int>{72});
    EXPECT_EQ(listValues(t.bestTotal), std::vector<int>{72});
    for (const RoundList* list :
         {&t.worstOut, &t.bestOut, &t.worstIn, &t.bestIn, &t.worstTotal, &t.bestTotal}) {
        EXPECT_EQ(listNames(t, *list), std::vector<std::string>{"JOE"});
    }
}

// The worst list is followed alongside the best: ANN's 72 displaces JOE's 71 there, BOB's 71
// leaves it alone, and TOM's 73 later displaces ANN.
TEST(TieList, EqualTotalsStandNewestFirstAndABetterTotalReplacesThemAll) {
    ResetTotals reset;
    HoleCard parCard = cardOf(pars);
    addRoundToTotals(reset.totals, roundOf("JOE", withHoles(pars, {{1, 3}})), parCard);   // 71
    addRoundToTotals(reset.totals, roundOf("ANN", pars), parCard);                        // 72
    addRoundToTotals(reset.totals, roundOf("BOB", withHoles(pars, {{10, 3}})), parCard);  // 71
    EXPECT_EQ(listNames(reset.totals, reset.totals.bestTotal),
              (std::vector<std::string>{"BOB", "JOE"}));
    EXPECT_EQ(listValues(reset.totals.bestTotal), (std::vector<int>{71, 71}));
    EXPECT_EQ(listNames(reset.totals, reset.totals.worstTotal), std::vector<std::string>{"ANN"});

    // A birdie on each nine gives 70, which is below the shared 71, so both holders go at once.
    addRoundToTotals(reset.totals, roundOf("SUE", withHoles(pars, {{1, 3}, {10, 3}})), parCard);
    EXPECT_EQ(listNames(reset.totals, reset.totals.bestTotal), std::vector<std::string>{"SUE"});
    EXPECT_EQ(listValues(reset.totals.bestTotal), std::vector<int>{70});

    addRoundToTotals(reset.totals, roundOf("TOM", withHoles(pars, {{18, 5}})), parCard);  // 73
    EXPECT_EQ(listNames(reset.totals, reset.totals.worstTotal), std::vector<std::string>{"TOM"});
    // The nines are lists of their own: OUT 36 is shared by ANN, BOB and TOM.
    EXPECT_EQ(listNames(reset.totals, reset.totals.worstOut),
              (std::vector<std::string>{"TOM", "BOB", "ANN"}));
}

// The function is given a value and a round but not whether low or high is better. It keeps the
// list for an equal value and starts it anew for a different one, so its caller has to decide
// first that the value belongs in the list.
TEST(TieList, UpdateTieListKeepsEqualValuesAndDropsTheRestOnADifferentOne) {
    RoundList list;
    for (std::uint32_t round : {0u, 1u, 2u}) {
        updateTieList(list, 70, round);
    }
    EXPECT_EQ(listValues(list), (std::vector<int>{70, 70, 70}));
    // Entries are stored oldest first, with the newest at the back, while listValues and listNames
    // report them newest first.
    EXPECT_EQ(list.entries.back().round, 2u) << "the newest entry is the last one kept";
    updateTieList(list, 69, 3);
    EXPECT_EQ(listValues(list), std::vector<int>{69});
    EXPECT_EQ(list.entries.back().round, 3u);
}

// A round in several lists is kept once among the listed rounds, whatever the lists.
TEST(TieList, ARoundInEveryListIsListedOnce) {
    // JOE's round of 63 enters five clubs, with three double eagles among them, and the best
    // lists. ANN's double bogey on 18 makes 74, the worst total.
    ResetTotals reset;
    HoleCard parCard = cardOf(pars);
    HoleScores dream = withHoles(pars, {{1, 1}, {4, 2}, {9, 2}});  // front nine of 27
    addRoundToTotals(reset.totals, roundOf("JOE", dream), parCard);
    addRoundToTotals(reset.totals, roundOf("ANN", withHoles(pars, {{18, 6}})), parCard);
    // Two rounds give two tags however many entries refer to them. The check is fatal because the
    // lookups below rely on those tags.
    ASSERT_EQ(reset.totals.listedRounds.tags.size(), 2u);
    EXPECT_EQ(listNames(reset.totals, reset.totals.holeInOneClub), std::vector<std::string>{"JOE"});
    EXPECT_EQ(listNames(reset.totals, reset.totals.worstTotal), std::vector<std::string>{"ANN"});
    // A list entry does not carry the tag itself; it is looked up among the listed rounds.
    // Comparing with a newly built tag shows that the entry leads to the right round.
    RoundTag listed =
        listedRoundTag(reset.totals.listedRounds, reset.totals.dreamNineFront.entries[0]);
    RoundTag original = roundOf("JOE", dream).tag;
    EXPECT_EQ(listed.name, original.name);
    EXPECT_EQ(listed.year, original.year);
    EXPECT_EQ(listed.windBand, original.windBand);
}

namespace {

// A deterministic spread of rounds: hole scores from 0 to 12 with now and then a wild
// one, all three conditions and wind bands, on a par card that also has holes of par 6
// and par 0 (which have no par-class cell).
struct MixedArchive {
    // Hole 2 becomes a par 6 and hole 11 a par 0, so on these two holes the scores reach the score
    // classes and the hole sums but no par class.
    HoleScores coursePars = withHoles(pars, {{2, 6}, {11, 0}});
    std::vector<RoundRecord> rounds;

    MixedArchive() {
        // A fixed starting value, so that a failure can be repeated.
        std::uint32_t seed = 12345;
        // A linear congruential generator modulo 2^32. The result is taken from the upper half
        // because the low bits of such a generator repeat after short periods.
        auto next = [&seed](std::uint32_t range) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) % range;
        };
        for (int k = 0; k < 200; ++k) {
            HoleScores scores{};
            for (std::uint8_t& s : scores) {
                // About one score in 50 lies from 200 to 255, the top of a byte; the rest are 0 to
                // 12.
                s = static_cast<std::uint8_t>(next(50) == 0 ? 200 + next(56) : next(13));
            }
            // Conditions run from 0 to 2 and wind bands from 1 to 3, so each round has a cell in
            // the wind-and-condition table. The cell counts of the next test depend on that.
            rounds.push_back(roundOf("P" + std::to_string(k % 5), scores,
                                     static_cast<std::int8_t>(next(3)),
                                     static_cast<std::uint8_t>(1 + next(3))));
        }
    }
};

}  // namespace

// Adds the same rounds up a second time, directly from the cards, and compares. It also checks
// that the eight score classes share out the rounds at each hole, so none is counted twice or
// lost.
TEST(RoundAccumulation, CountersAndCellsAddUpToTheRoundsCount) {
    MixedArchive archive;
    ResetTotals reset;
    HoleCard parCard = cardOf(archive.coursePars);
    // Indexed by the par itself, hence one element more than the last class; the elements below
    // firstParClass stay unused.
    std::int64_t expectedParClassCount[lastParClass + 1] = {};
    std::int64_t expectedParClassSum[lastParClass + 1] = {};
    std::uint32_t expectedTotal = 0;
    for (const RoundRecord& round : archive.rounds) {
        addRoundToTotals(reset.totals, round, parCard);
        expectedTotal += round.card.total;
        for (int h = 1; h <= holeCount; ++h) {
            int par = parCard.holes[h];
            // Keeps the par 6 and par 0 holes out, as the totals must do; a par of 6 would index
            // past the end of these arrays.
            if (par >= firstParClass && par <= lastParClass) {
                ++expectedParClassCount[par];
                expectedParClassSum[par] += round.card.holes[h];
            }
        }
    }
    const StatsTotals& t = reset.totals;
    ASSERT_EQ(t.roundsCount, archive.rounds.size());
    for (int h = 1; h <= holeCount; ++h) {
        SCOPED_TRACE("hole " + std::to_string(h));
        EXPECT_EQ(t.doubleEagles[h] + t.eagles[h] + t.birdies[h] + t.pars[h] + t.bogeys[h] +
                      t.doubleBogeys[h] + t.tripleBogeys[h] + t.others[h],
                  static_cast<std::int32_t>(t.roundsCount));
    }
    std::int32_t cellCount = 0;
    std::int64_t cellSum = 0;
    // Conditions count from 0 and wind bands from 1.
    for (int condition = 0; condition < conditionCount; ++condition) {
        for (int band = 1; band <= windBandCount; ++band) {
            cellCount += t.windConditionTotals[condition][band].count;
            cellSum += t.windConditionTotals[condition][band].sum;
        }
    }
    // Holds because no round of the archive has a condition outside the table; one that had would
    // count in roundsCount but in no cell.
    EXPECT_EQ(cellCount, static_cast<std::int32_t>(t.roundsCount));
    EXPECT_EQ(cellSum, expectedTotal);
    EXPECT_EQ(t.scoreSums.total, expectedTotal);
    for (int par = firstParClass; par <= lastParClass; ++par) {
        EXPECT_EQ(t.parClassTotals[par].count, expectedParClassCount[par]);
        EXPECT_EQ(t.parClassTotals[par].sum, expectedParClassSum[par]);
    }
}

// Two rounds share condition 2 and band 3, giving 72 + 73 = 145 there, and BOB's goes to another
// row and column. Unequal indices such as [2][3] would expose a swap of the two.
TEST(RoundAccumulation, ConditionAndWindBandChooseTheCell) {
    ResetTotals reset;
    addRoundToTotals(reset.totals, roundOf("JOE", pars, 2, 3), cardOf(pars));
    addRoundToTotals(reset.totals, roundOf("ANN", withHoles(pars, {{1, 5}}), 2, 3), cardOf(pars));
    addRoundToTotals(reset.totals, roundOf("BOB", pars, 0, 2), cardOf(pars));
    EXPECT_EQ(reset.totals.windConditionTotals[2][3].count, 2);
    EXPECT_EQ(reset.totals.windConditionTotals[2][3].sum, 145);
    EXPECT_EQ(reset.totals.windConditionTotals[0][2].count, 1);
    EXPECT_EQ(reset.totals.windConditionTotals[0][2].sum, 72);
    EXPECT_EQ(reset.totals.windConditionTotals[1][1].count, 0);
}

// A condition byte outside 0 to 2 (7, or 200 read as a signed byte) and a hole of par 6
// reach no cell of the tables but count everywhere else.
TEST(RoundAccumulation, ValuesOutsideTheTablesCountEverywhereElse) {
    ResetTotals reset;
    HoleCard parCard = cardOf(withHoles(pars, {{1, 6}}));
    // As a signed byte 200 is -56, so the two values try the table from both sides: a check of the
    // upper limit alone would let -56 through as an index.
    for (std::int8_t condition : {std::int8_t{7}, static_cast<std::int8_t>(200)}) {
        addRoundToTotals(reset.totals, roundOf("JOE", withHoles(pars, {{1, 6}}), condition),
                         parCard);
    }
    const StatsTotals& t = reset.totals;
    EXPECT_EQ(t.roundsCount, 2u);
    // Goes over every element of the table, the ones no band uses included, so a stray write
    // within it would show.
    for (const auto& row : t.windConditionTotals) {
        for (const AverageCell& cell : row) {
            EXPECT_EQ(cell.count, 0);
            EXPECT_EQ(cell.sum, 0);
        }
    }
    EXPECT_EQ(t.pars[1], 2);
    EXPECT_EQ(t.scoreSums.holes[1], 12);
    // The standard card has ten par 4s; without hole 1 nine remain, each played in two rounds.
    EXPECT_EQ(t.parClassTotals[4].count, 2 * 9);  // hole 1 left the par 4s
    // Playing hole 1 in 6 makes the total 72 + 2 = 74, and since 6 is its par there, the round
    // still has no bogey.
    EXPECT_EQ(listValues(t.bestTotal), (std::vector<int>{74, 74}));
    EXPECT_EQ(listValues(t.noBogeysClub), (std::vector<int>{74, 74}));
}

// The round goes into several lists, so its name must be copied out of it. Were it moved, the
// caller's name would no longer be JOE.
TEST(RoundAccumulation, LeavesTheCallersRoundAsItWas) {
    ResetTotals reset;
    RoundRecord round = roundOf("JOE", withHoles(pars, {{3, 1}}));
    addRoundToTotals(reset.totals, round, cardOf(pars));
    EXPECT_EQ(round.tag.name, "JOE");
    EXPECT_EQ(round.card.total, 70u);
    EXPECT_EQ(listNames(reset.totals, reset.totals.holeInOneClub), std::vector<std::string>{"JOE"});
}

// The walk reads each round in place from its record, tallies the per-hole figures and adds
// them at the end; the totals are those of adding each decoded round, for every score and
// par a record can hold, the club rounds among them, and for records of any bytes at all
// (codes outside their values, bytes after a name's end).
TEST(ScoreTally, GivesTheTotalsOfAddingEachDecodedRound) {
    MixedArchive archive;
    for (const ClubCase& c : clubCases) {
        // Leaves out the cases made for the par-54 card. The rounds chosen are judged below
        // against other pars than their own, so what counts is that both ways agree, not that a
        // round reaches the club its case names.
        if (c.coursePars == &pars) {
            archive.rounds.push_back(roundOf("CLUB", c.scores));
        }
    }
    // The two ends of what a score byte can hold: 255 on each hole totals 4590, and 0 on each
    // totals 0.
    archive.rounds.push_back(roundOf("EDGE", allHoles(255)));
    archive.rounds.push_back(roundOf("EDGE", allHoles(0)));
    std::vector<std::array<std::uint8_t, roundRecordSize>> records;
    for (const RoundRecord& round : archive.rounds) {
        records.push_back(roundRecordBytes(round));
    }
    for (const auto& record : recordsOfAnyBytes(300, 2024)) {
        records.push_back(record);
    }
    // With pars of 255 and of 0 against scores of 0 to 255, strokes minus par runs from -255 to
    // 255, the whole range two bytes can give.
    for (const HoleScores& coursePars : {archive.coursePars, allHoles(255), allHoles(0)}) {
        SCOPED_TRACE("pars from " + std::to_string(coursePars[0]));
        HoleCard parCard = cardOf(coursePars);
        ResetTotals added;
        ResetTotals tallied;
        auto tally = std::make_unique<ScoreTally>();
        // The tally is prepared from the par card before the first round and then used with that
        // same card throughout, so each card needs a tally of its own.
        prepareScoreTally(*tally, parCard);
        for (const auto& record : records) {
            // Both ways start from the same bytes. Adding the archive's rounds directly would
            // leave the decoding out and could not cover the records of arbitrary bytes.
            RoundRecord decoded;
            decodeRound(record, decoded);
            addRoundToTotals(added.totals, decoded, parCard);
            tallyRecordedRound(tallied.totals, *tally, RecordedRound{record}, parCard);
        }
        // Until this call the per-hole figures are in the tally alone, so the totals can be
        // compared only after it.
        addTallyToTotals(tallied.totals, *tally, parCard);
        expectSameTotals(tallied.totals, added.totals);
    }
}

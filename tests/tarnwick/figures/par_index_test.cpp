// The index against par: a round's differential with each hole counted at most par + 5,
// the lowest differentials and the adjustment for every number of rounds from 3 to 20, the
// latest 20 rounds only, and the rounding of halves away from zero.
#include "tarnwick/figures/par_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/game_files.h"
#include "tests/support/round_builders.h"

namespace {

RecentDifferentials differentialsOf(std::initializer_list<std::int32_t> values) {
    RecentDifferentials recent;
    for (std::int32_t value : values) {
        addDifferential(recent, value);
    }
    return recent;
}

std::string indexOf(const RecentDifferentials& recent) {
    std::optional<ParIndex> index = parIndex(recent);
    return index ? parIndexText(*index) : "none";
}

TEST(ParIndex, AHoleCountsAtMostFiveOverItsPar) {
    struct Case {
        HoleScores pars;
        HoleScores scores;
        std::int32_t differential;
    };
    const Case cases[] = {
        {standardPars(), standardPars(), 0},                        // par 72
        {standardPars(), withHoles(standardPars(), {{1, 9}}), 5},   // par 4 + 5 counts whole
        {standardPars(), withHoles(standardPars(), {{1, 10}}), 5},  // par 4 + 6 counts as + 5
        {standardPars(), withHoles(standardPars(), {{3, 15}, {4, 4}}), 4},  // + 12 as + 5
        {standardPars(), withHoles(standardPars(), {{1, 3}, {2, 2}}), -3},  // birdie, eagle
        {standardPars(), allHoles(0), -72},  // a card without strokes
        // A damaged header's pars of 250 and more: par + 5 passes every score a byte holds.
        {allHoles(255), allHoles(255), 0},
        {allHoles(251), allHoles(255), 18 * 4},
        {allHoles(255), allHoles(0), -18 * 255},
    };
    for (const Case& c : cases) {
        const DifferentialPars pars = differentialPars(cardOf(c.pars));
        EXPECT_EQ(parDifferential(RecordedRound{roundRecordBytes(roundOf("ANN", c.scores))}, pars),
                  c.differential);
    }
}

TEST(ParIndex, TheLowestDifferentialsAndTheAdjustmentFollowTheNumberOfRounds) {
    // Differentials 1 to n: the lowest k of them average (k + 1) / 2, then the adjustment.
    const std::string expected[] = {"none", "none", "none", "-1.0", "0.0", "1.0", "0.5",
                                    "1.5",  "1.5",  "2.0",  "2.0",  "2.0", "2.5", "2.5",
                                    "2.5",  "3.0",  "3.0",  "3.5",  "3.5", "4.0", "4.5"};
    for (std::int32_t n = 0; n <= 20; ++n) {
        RecentDifferentials recent;
        // Highest first, so that the lowest are the latest and any order is the same.
        for (std::int32_t value = n; value >= 1; --value) {
            addDifferential(recent, value);
        }
        EXPECT_EQ(indexOf(recent), expected[n]) << n << " rounds";
    }
}

TEST(ParIndex, OnlyTheLatestTwentyRoundsCount) {
    RecentDifferentials recent = differentialsOf({-10});
    for (int i = 0; i < 20; ++i) {
        addDifferential(recent, 4);
    }
    EXPECT_EQ(recent.count, 20u);
    EXPECT_EQ(indexOf(recent), "4.0");  // the -10 of the first round has gone
}

TEST(ParIndex, HalvesAreRoundedAwayFromZero) {
    // Eight lowest of 20: sums of 34 and -34 over 8 are 4.25 and -4.25.
    RecentDifferentials up = differentialsOf({4, 4, 4, 4, 4, 4, 5, 5});
    RecentDifferentials down = differentialsOf({-4, -4, -4, -4, -4, -4, -5, -5});
    for (int i = 0; i < 12; ++i) {
        addDifferential(up, 30);
        addDifferential(down, 30);
    }
    EXPECT_EQ(indexOf(up), "4.3");
    EXPECT_EQ(indexOf(down), "-4.3");
    ASSERT_TRUE(parIndex(down));
    EXPECT_EQ(parIndexTenths(*parIndex(down)), -43);
    // Three rounds: the lowest, 1, less 2 strokes.
    EXPECT_EQ(indexOf(differentialsOf({3, 1, 7})), "-1.0");
    EXPECT_EQ(parIndexTenths(*parIndex(differentialsOf({3, 1, 7}))), -10);
    EXPECT_EQ(indexOf(differentialsOf({2, 2, 2})), "0.0");
}

TEST(ParIndex, TheTenthsAreTheDigitsOfTheText) {
    for (std::int64_t count = 1; count <= 8; ++count) {
        for (std::int64_t sum = -200; sum <= 200; ++sum) {
            std::string text = parIndexText({sum, count});
            text.erase(text.find('.'), 1);
            EXPECT_EQ(parIndexTenths({sum, count}), std::stoi(text)) << sum << " / " << count;
        }
    }
}

}  // namespace

namespace {

// The index kept in order, after every one of a long run of differentials with many equal
// ones, as old ones give way: the same as the index reckoned from the latest twenty.
TEST(ParIndex, TheDifferentialsKeptInOrderGiveTheSameIndexAfterEveryRound) {
    RecentDifferentials recent;
    OrderedDifferentials ordered;
    std::uint32_t seed = 7;
    for (int round = 0; round < 500; ++round) {
        seed = seed * 1103515245u + 12345u;
        // Now and then the lowest or the highest a round can make.
        const std::int32_t drawn = static_cast<std::int32_t>(seed >> 16) % 15;
        const std::int32_t differential = drawn == 13 ? -4590 : drawn == 14 ? 4590 : drawn - 4;
        addDifferential(recent, differential);
        addOrderedDifferential(ordered, differential);
        SCOPED_TRACE(round);
        std::vector<std::int32_t> sorted(
            recent.values.begin(),
            recent.values.begin() + static_cast<std::ptrdiff_t>(recent.count));
        std::sort(sorted.begin(), sorted.end());
        ASSERT_TRUE(std::equal(sorted.begin(), sorted.end(), ordered.sorted.begin() + 1));
        const std::optional<ParIndex> expected = parIndex(recent);
        const std::optional<ParIndex> kept = orderedParIndex(ordered);
        ASSERT_EQ(kept.has_value(), expected.has_value());
        if (expected) {
            EXPECT_EQ(kept->sum, expected->sum);
            EXPECT_EQ(kept->count, expected->count);
        }
    }
}

}  // namespace

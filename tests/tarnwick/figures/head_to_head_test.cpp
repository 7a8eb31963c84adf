// Head to head: each player's first round of a day, the days both played, wins, ties and
// losses by total from the first player's side, gross and net of the index before the
// round, and the latest five days newest first.
#include "tarnwick/figures/head_to_head.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> daysOf(const HeadToHead& result) {
    std::vector<std::string> days;
    for (const SharedDay& day : result.lastDays) {
        days.push_back(isoDate(day.date) + " " + std::to_string(day.first) + "-" +
                       std::to_string(day.second));
    }
    return days;
}

TEST(HeadToHead, TheFirstRoundOfEachDayOfBothPlayersCounts) {
    SharedDays days;
    startSharedDays(days, 3);
    // Player 0 and 1 on 1 July: the second round of player 0 that day does not count.
    noteDayRound(days, {1993, 7, 1}, 0, 72, 0);
    noteDayRound(days, {1993, 7, 1}, 1, 75, 0);
    noteDayRound(days, {1993, 7, 1}, 0, 90, 0);
    noteDayRound(days, {1993, 7, 2}, 1, 70, 0);  // player 1 alone
    noteDayRound(days, {1993, 7, 3}, 1, 71, 0);
    noteDayRound(days, {1993, 7, 3}, 0, 71, 0);  // a tie, whoever came first
    noteDayRound(days, {1993, 7, 4}, 0, 80, 0);
    noteDayRound(days, {1993, 7, 4}, 1, 76, 0);
    noteDayRound(days, {1993, 13, 4}, 0, 60, 0);  // off the calendar: no day
    noteDayRound(days, {1993, 13, 4}, 1, 99, 0);
    noteDayRound(days, {1993, 7, 5}, 2, 70, 0);  // player 2 never met player 0 or 1

    HeadToHead result = headToHead(days, 0, 1);
    EXPECT_EQ(result.days, 3u);
    EXPECT_EQ(result.wins, 1u);
    EXPECT_EQ(result.ties, 1u);
    EXPECT_EQ(result.losses, 1u);
    EXPECT_EQ(daysOf(result), (std::vector<std::string>{"1993-07-04 80-76", "1993-07-03 71-71",
                                                        "1993-07-01 72-75"}));
    HeadToHead other = headToHead(days, 1, 0);
    EXPECT_EQ(other.wins, 1u);
    EXPECT_EQ(other.losses, 1u);
    EXPECT_EQ(headToHead(days, 0, 2).days, 0u);
}

TEST(HeadToHead, TheLastDaysAreTheLatestFiveByDateNewestFirst) {
    SharedDays days;
    startSharedDays(days, 2);
    // Noted out of order: the days are kept by date.
    for (std::uint16_t day : std::initializer_list<std::uint16_t>{9, 2, 30, 14, 5, 21, 1}) {
        noteDayRound(days, {2001, 3, day}, 0, 70u + day, 0);
        noteDayRound(days, {2001, 3, day}, 1, 80, 0);
    }
    HeadToHead result = headToHead(days, 0, 1);
    EXPECT_EQ(result.days, 7u);
    EXPECT_EQ(result.wins, 4u);    // 71, 72, 75, 79 under 80
    EXPECT_EQ(result.losses, 3u);  // 84, 91, 100
    EXPECT_EQ(daysOf(result),
              (std::vector<std::string>{"2001-03-30 100-80", "2001-03-21 91-80", "2001-03-14 84-80",
                                        "2001-03-09 79-80", "2001-03-05 75-80"}));
}

TEST(HeadToHead, NetEachTotalLessTheIndexBeforeTheRoundOnDaysBothHadOne) {
    SharedDays days;
    startSharedDays(days, 3);
    // Two shared days before either has three rounds: gross only.
    noteDayRound(days, {2001, 5, 1}, 0, 84, 12);
    noteDayRound(days, {2001, 5, 1}, 1, 76, 4);
    noteDayRound(days, {2001, 5, 2}, 0, 86, 14);
    noteDayRound(days, {2001, 5, 2}, 1, 77, 5);
    // A round off the calendar is on no day but counts in the index.
    noteDayRound(days, {2001, 13, 3}, 0, 85, 13);
    noteDayRound(days, {2001, 5, 3}, 1, 78, 6);
    // Index 10.0 (the lowest of 12, 14, 13 less 2) against 2.0: 80 - 10 beats 75 - 2.
    noteDayRound(days, {2001, 5, 4}, 0, 80, 8);
    noteDayRound(days, {2001, 5, 4}, 1, 75, 3);
    noteDayRound(days, {2001, 5, 4}, 2, 90, 18);  // no index yet: gross only against 0
    // Index 7.0 against 2.0 (the lowest of four less 1): 79 - 7 ties 74 - 2. The second
    // round of the day counts neither that day nor in the index before it.
    noteDayRound(days, {2001, 5, 5}, 0, 79, 7);
    noteDayRound(days, {2001, 5, 5}, 0, 60, -12);
    noteDayRound(days, {2001, 5, 5}, 1, 74, 2);

    HeadToHead result = headToHead(days, 0, 1);
    EXPECT_EQ(result.days, 4u);
    EXPECT_EQ(result.losses, 4u);
    EXPECT_EQ(result.netDays, 2u);
    EXPECT_EQ(result.netWins, 1u);
    EXPECT_EQ(result.netTies, 1u);
    EXPECT_EQ(result.netLosses, 0u);
    HeadToHead other = headToHead(days, 1, 0);
    EXPECT_EQ(other.wins, 4u);
    EXPECT_EQ(other.netLosses, 1u);
    EXPECT_EQ(other.netTies, 1u);
    HeadToHead third = headToHead(days, 0, 2);
    EXPECT_EQ(third.days, 1u);
    EXPECT_EQ(third.wins, 1u);
    EXPECT_EQ(third.netDays, 0u);
}

TEST(HeadToHead, ARoundsDifferentialIsThatOfTheIndex) {
    // The net of a whole round: each hole counted at most par + 5, as the index counts it.
    HoleCard pars;
    RoundRecord round;
    for (int h = 1; h <= holeCount; ++h) {
        pars.holes[h] = 4;
        round.card.holes[h] = h == 1 ? 12 : 4;  // 8 over on the first, counted as 5 over
    }
    pars.total = 72;
    round.card.total = 80;
    round.tag.year = 2001;
    round.tag.month = 6;
    SharedDays days;
    startSharedDays(days, 2);
    for (std::uint16_t day = 1; day <= 4; ++day) {
        round.tag.day = day;
        addRoundToSharedDays(days, 0, RecordedRound{roundRecordBytes(round)},
                             differentialPars(pars));
        noteDayRound(days, {2001, 6, day}, 1, 78, 4);
    }
    // On the 4th: 80 - (5 - 2) = 77 against 78 - (4 - 2) = 76; with the first hole's 8
    // over counted whole it would be 80 - (8 - 2) = 74 and a win.
    HeadToHead result = headToHead(days, 0, 1);
    EXPECT_EQ(result.netDays, 1u);
    EXPECT_EQ(result.netLosses, 1u);
}

TEST(HeadToHead, TheIndexOfAnOddArchiveIsComparedWhole) {
    // Pars of 255 and holes of none, as a damaged header and records give: an index far
    // below par, and the net total far above the other's.
    SharedDays days;
    startSharedDays(days, 2);
    for (std::uint16_t day = 1; day <= 4; ++day) {
        noteDayRound(days, {2001, 6, day}, 0, 0, -4590);
        noteDayRound(days, {2001, 6, day}, 1, 72, 0);
    }
    HeadToHead result = headToHead(days, 0, 1);
    EXPECT_EQ(result.wins, 4u);
    EXPECT_EQ(result.netDays, 1u);
    EXPECT_EQ(result.netLosses, 1u);  // 0 + 4592.0 against 72 + 2.0
}

TEST(HeadToHead, OnePlayerHasNoHeadToHead) {
    SharedDays days;
    startSharedDays(days, 1);
    noteDayRound(days, {2001, 3, 1}, 0, 70, 0);
    EXPECT_TRUE(days.firstTotals.empty());
}

}  // namespace

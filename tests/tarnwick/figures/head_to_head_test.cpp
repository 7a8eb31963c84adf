// Head to head: each player's first round of a day, the days both played, wins, ties and
// losses by total from the first player's side, and the latest five days newest first.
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
    noteDayRound(days, {1993, 7, 1}, 0, 72);
    noteDayRound(days, {1993, 7, 1}, 1, 75);
    noteDayRound(days, {1993, 7, 1}, 0, 90);
    noteDayRound(days, {1993, 7, 2}, 1, 70);  // player 1 alone
    noteDayRound(days, {1993, 7, 3}, 1, 71);
    noteDayRound(days, {1993, 7, 3}, 0, 71);  // a tie, whoever came first
    noteDayRound(days, {1993, 7, 4}, 0, 80);
    noteDayRound(days, {1993, 7, 4}, 1, 76);
    noteDayRound(days, {1993, 13, 4}, 0, 60);  // off the calendar: no day
    noteDayRound(days, {1993, 13, 4}, 1, 99);
    noteDayRound(days, {1993, 7, 5}, 2, 70);  // player 2 never met player 0 or 1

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
        noteDayRound(days, {2001, 3, day}, 0, 70u + day);
        noteDayRound(days, {2001, 3, day}, 1, 80);
    }
    HeadToHead result = headToHead(days, 0, 1);
    EXPECT_EQ(result.days, 7u);
    EXPECT_EQ(result.wins, 4u);    // 71, 72, 75, 79 under 80
    EXPECT_EQ(result.losses, 3u);  // 84, 91, 100
    EXPECT_EQ(daysOf(result),
              (std::vector<std::string>{"2001-03-30 100-80", "2001-03-21 91-80", "2001-03-14 84-80",
                                        "2001-03-09 79-80", "2001-03-05 75-80"}));
}

TEST(HeadToHead, OnePlayerHasNoHeadToHead) {
    SharedDays days;
    startSharedDays(days, 1);
    noteDayRound(days, {2001, 3, 1}, 0, 70);
    EXPECT_TRUE(days.firstTotals.empty());
}

}  // namespace

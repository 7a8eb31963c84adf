// The round numbers, ranges and ids of tarnwick remove: what they select, merged in order,
// the ids told from the numbers, and the message for each word that is none of them.
#include "tarnwick/rounds/round_selection.h"

#include <gtest/gtest.h>

namespace {

// Asks roundSelected about each number from 0 to last, both included, so the result is ascending
// and holds no number twice, however the ranges are stored. Starting at 0 also shows a selection
// that wrongly takes 0. A number above last goes unseen, so last has to lie above the largest
// number a case selects.
std::vector<std::uint64_t> selectedUpTo(const RoundSelection& selection, std::uint64_t last) {
    std::vector<std::uint64_t> numbers;
    for (std::uint64_t n = 0; n <= last; ++n) {
        if (roundSelected(selection, n)) {
            numbers.push_back(n);
        }
    }
    return numbers;
}

TEST(RoundSelection, NumbersAndRangesInAnyOrderSelectEachRoundOnce) {
    struct Case {
        std::vector<std::string> words;
        std::vector<std::uint64_t> selected;
        // Ranges left after merging, not words typed: "9", "2-4", "1" leave 1-4 and 9, so 2,
        // because ranges that only touch are joined as well as those that overlap.
        std::size_t ranges;
    };
    // "010" is read as decimal 10, not as octal 8. Each case selects at least one round, which the
    // call of back() below relies on.
    const Case cases[] = {
        {{"3"}, {3}, 1},
        {{"17-18"}, {17, 18}, 1},
        {{"5-5"}, {5}, 1},
        {{"9", "2-4", "1"}, {1, 2, 3, 4, 9}, 2},
        {{"2-6", "4-8", "3"}, {2, 3, 4, 5, 6, 7, 8}, 1},
        {{"7", "7", "8"}, {7, 8}, 1},
        {{"010"}, {10}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.words));
        RoundSelection selection;
        std::vector<RoundId> ids;
        EXPECT_EQ(parseRoundSelection(c.words, selection, ids), "");
        EXPECT_TRUE(ids.empty());
        EXPECT_EQ(selectedUpTo(selection, 20), c.selected);
        EXPECT_EQ(selection.ranges.size(), c.ranges);
        // Rounds are counted after merging: "2-6", "4-8", "3" give 7, not 5 + 5 + 1 = 11.
        EXPECT_EQ(selectedRoundCount(selection), c.selected.size());
        EXPECT_EQ(lastSelectedRound(selection), c.selected.back());
    }
}

TEST(RoundSelection, NamesTheFirstWordThatIsNotARoundOrRange) {
    struct Case {
        std::vector<std::string> words;
        std::string message;
    };
    // The number of twenty nines does not fit in 64 bits and gets the general message. An id
    // ending in -1 is refused too, since the first round of a key is written without a place.
    const Case cases[] = {
        {{"x"}, "'x' is not a round number, a range such as 17-18 or a round id"},
        {{"3", "4x"}, "'4x' is not a round number, a range such as 17-18 or a round id"},
        {{"-2"}, "'-2' is not a round number, a range such as 17-18 or a round id"},
        {{"2-"}, "'2-' is not a round number, a range such as 17-18 or a round id"},
        {{"1-2-3"}, "'1-2-3' is not a round number, a range such as 17-18 or a round id"},
        {{"+4"}, "'+4' is not a round number, a range such as 17-18 or a round id"},
        {{" 4"}, "' 4' is not a round number, a range such as 17-18 or a round id"},
        {{""}, "'' is not a round number, a range such as 17-18 or a round id"},
        {{"99999999999999999999"},
         "'99999999999999999999' is not a round number, a range such as 17-18 or a round id"},
        {{"19930704rhgr"},
         "'19930704rhgr' is not a round number, a range such as 17-18 or a round id"},
        {{"19930704rhgrn-1"},
         "'19930704rhgrn-1' is not a round number, a range such as 17-18 or a round id"},
        {{"0"}, "'0': rounds are numbered from 1"},
        {{"0-3"}, "'0-3': rounds are numbered from 1"},
        {{"18-17"}, "'18-17' runs backwards; write 17-18"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.words));
        RoundSelection selection;
        std::vector<RoundId> ids;
        EXPECT_EQ(parseRoundSelection(c.words, selection, ids), c.message);
    }
}

// Ids among the numbers go apart, in the order typed and in either letter case; the
// numbers they stand for join the others later, each round once.
TEST(RoundSelection, IdsGoApartFromTheNumbersAndTheirNumbersJoinThemOnce) {
    RoundSelection selection;
    std::vector<RoundId> ids;
    ASSERT_EQ(parseRoundSelection({"19930704RHGRN-2", "3", "19920301bcdfg", "5-6"}, selection, ids),
              "");
    RoundId first;
    RoundId second;
    ASSERT_TRUE(parseRoundId("19930704rhgrn-2", first));
    ASSERT_TRUE(parseRoundId("19920301bcdfg", second));
    // The first id typed has the later date, so this equality holds only if the ids keep the typed
    // order and are not sorted.
    EXPECT_EQ(ids, (std::vector<RoundId>{first, second}));
    EXPECT_EQ(selectedUpTo(selection, 20), (std::vector<std::uint64_t>{3, 5, 6}));

    // The numbers come unsorted and 3 is already selected. 4 closes the gap between 3 and 5-6,
    // which leaves the ranges 3-6 and 9: two ranges, five rounds.
    selectRoundNumbers(selection, {4, 9, 3});
    EXPECT_EQ(selectedUpTo(selection, 20), (std::vector<std::uint64_t>{3, 4, 5, 6, 9}));
    EXPECT_EQ(selection.ranges.size(), 2u);
    EXPECT_EQ(selectedRoundCount(selection), 5u);
}

TEST(RoundSelection, WholeNumbersAreDigitsOnly) {
    std::uint64_t value = 0;
    // The largest 64-bit value is accepted; one more, the second text below, must be refused and
    // not wrap round to 0.
    EXPECT_TRUE(parseWholeNumber("18446744073709551615", value));
    EXPECT_EQ(value, UINT64_MAX);
    for (const char* text : {"", "18446744073709551616", "-1", "1.5", "1e3", "0x10", "3 "}) {
        EXPECT_FALSE(parseWholeNumber(text, value)) << text;
    }
}

}  // namespace

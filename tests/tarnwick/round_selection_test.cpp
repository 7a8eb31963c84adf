// The round numbers and ranges of tarnwick remove: what they select, merged in order, and
// the message for each word that is not one.
#include "tarnwick/round_selection.h"

#include <gtest/gtest.h>

namespace {

// Asks roundSelected about each number in turn, so the result is ascending and without duplicates
// however the ranges are stored. Counting starts at 0 so that a selection wrongly taking in round
// 0 would show.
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
        // Ranges left after merging. Neighbours join even without overlapping: 9, 2-4 and 1 become
        // 1-4 and 9, so 2.
        std::size_t ranges;
    };
    // A leading zero does not mean octal: 010 is round 10, not 8.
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
        EXPECT_EQ(parseRoundSelection(c.words, selection), "");
        // The bound must stay above the highest round in the cases, now 18, or a range running
        // past its end would go unseen.
        EXPECT_EQ(selectedUpTo(selection, 20), c.selected);
        EXPECT_EQ(selection.ranges.size(), c.ranges);
        EXPECT_EQ(selectedRoundCount(selection), c.selected.size());
        // back() needs a non-empty list in ascending order, so a case that selects nothing cannot
        // be added here.
        EXPECT_EQ(lastSelectedRound(selection), c.selected.back());
    }
}

TEST(RoundSelection, NamesTheFirstWordThatIsNotARoundOrRange) {
    struct Case {
        std::vector<std::string> words;
        std::string message;
    };
    // A number too big for 64 bits gets the same message as a word that is no number, while a
    // range starting at 0 is refused whole, not trimmed to 1-3.
    const Case cases[] = {
        {{"x"}, "'x' is not a round number or a range such as 17-18"},
        {{"3", "4x"}, "'4x' is not a round number or a range such as 17-18"},
        {{"-2"}, "'-2' is not a round number or a range such as 17-18"},
        {{"2-"}, "'2-' is not a round number or a range such as 17-18"},
        {{"1-2-3"}, "'1-2-3' is not a round number or a range such as 17-18"},
        {{"+4"}, "'+4' is not a round number or a range such as 17-18"},
        {{" 4"}, "' 4' is not a round number or a range such as 17-18"},
        {{""}, "'' is not a round number or a range such as 17-18"},
        {{"99999999999999999999"},
         "'99999999999999999999' is not a round number or a range such as 17-18"},
        {{"0"}, "'0': rounds are numbered from 1"},
        {{"0-3"}, "'0-3': rounds are numbered from 1"},
        {{"18-17"}, "'18-17' runs backwards; write 17-18"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.words));
        RoundSelection selection;
        EXPECT_EQ(parseRoundSelection(c.words, selection), c.message);
    }
}

TEST(RoundSelection, WholeNumbersAreDigitsOnly) {
    std::uint64_t value = 0;
    // The largest 64-bit value, 2^64 - 1, must parse; one more must be refused, not wrap round to
    // 0.
    EXPECT_TRUE(parseWholeNumber("18446744073709551615", value));
    EXPECT_EQ(value, UINT64_MAX);
    for (const char* text : {"", "18446744073709551616", "-1", "1.5", "1e3", "0x10", "3 "}) {
        EXPECT_FALSE(parseWholeNumber(text, value)) << text;
    }
}

}  // namespace

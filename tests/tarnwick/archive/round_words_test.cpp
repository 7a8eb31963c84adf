// Words and texts of a round's fields: the codes in words and out of their lists, the
// stored date, the score against par.
#include "tarnwick/archive/round_words.h"

#include <gtest/gtest.h>

namespace {

TEST(RoundWords, EachCodeHasItsWordAndACodeOutsideItsListNone) {
    EXPECT_EQ(teeName(0), "Pro");
    EXPECT_EQ(teeName(2), "Womens");
    EXPECT_EQ(teeName(3), "");
    EXPECT_EQ(genderWord(1), "Female");
    EXPECT_EQ(genderWord(2), "");
    EXPECT_EQ(skillWord(0), "Beginner");
    EXPECT_EQ(conditionName(1), "Normal");
    EXPECT_EQ(conditionName(-1), "");
    // Wind values run from 0 to 636 and come round to the word they began with: 0 and 636 both
    // give W, and 637, one past the end, gives an empty text.
    EXPECT_EQ(windCompassWord(0), "W");
    EXPECT_EQ(windCompassWord(412), "N");
    EXPECT_EQ(windCompassWord(636), "W");
    EXPECT_EQ(windCompassWord(637), "");
}

TEST(RoundWords, TheStoredDateIsFilledWithZerosWhateverItsValues) {
    struct Case {
        const char* text;
        std::uint16_t year, month, day;
        bool inRange;
    };
    // The widths of 4, 2 and 2 digits are minimums: year 7 becomes 0007, while 255 and 65535 keep
    // all their digits. Month 0 or 13 and day 0 or 32 put a date out of range; a year as high as
    // 65535 does not.
    const Case cases[] = {
        {"1993-07-04", 1993, 7, 4, true},   {"1991-12-31", 1991, 12, 31, true},
        {"1991-01-01", 1991, 1, 1, true},   {"2024-13-01", 2024, 13, 1, false},
        {"2024-00-05", 2024, 0, 5, false},  {"2024-02-00", 2024, 2, 0, false},
        {"2024-02-32", 2024, 2, 32, false}, {"0007-255-255", 7, 255, 255, false},
        {"65535-01-01", 65535, 1, 1, true},
    };
    for (const Case& c : cases) {
        RoundTag tag;
        tag.year = c.year;
        tag.month = c.month;
        tag.day = c.day;
        EXPECT_EQ(storedDate(tag), c.text);
        // A failed comparison of two bools prints no date, so the text is added to tell the cases
        // apart.
        EXPECT_EQ(dateInRange(tag), c.inRange) << c.text;
    }
}

TEST(RoundWords, ScoreAgainstParIsSignedAndEvenIsE) {
    EXPECT_EQ(parDifference(0), "E");
    EXPECT_EQ(parDifference(3), "+3");
    EXPECT_EQ(parDifference(-2), "-2");
    EXPECT_EQ(parDifference(4518), "+4518");
}

}  // namespace

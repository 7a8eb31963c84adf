// Numbers as text: whole numbers, fields of a fixed width, and averages.
#include "common/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// appendIntegerField adds to the end of the string it is given, so starting from an empty one
// returns the field alone, its leading blanks included.
std::string integerField(std::int64_t value, int width) {
    std::string text;
    appendIntegerField(text, value, width);
    return text;
}

TEST(IntToText, WritesDigitsAndSignWithoutBlanks) {
    struct Case {
        std::int32_t value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {-5, "-5"},
        {7, "7"},
        {1993, "1993"},
        {std::numeric_limits<std::int32_t>::max(), "2147483647"},
        {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(intToText(c.value), c.text) << c.value;
    }
}

TEST(IntToText, UnsignedSumAbove32BitSignedPrintsWhole) {
    // 4000000000 is above 2147483647, the largest signed 32-bit value; passed through that type it
    // would come out as -294967296.
    EXPECT_EQ(intToText(std::uint32_t{4000000000u}), "4000000000");
    // The lowest 64-bit value has no positive counterpart in its own type, so its digits can't be
    // had by simply negating it first.
    EXPECT_EQ(intToText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(GroupedNumber, PutsACommaBetweenGroupsOfThreeDigits) {
    EXPECT_EQ(groupedNumber(0), "0");
    EXPECT_EQ(groupedNumber(999), "999");
    EXPECT_EQ(groupedNumber(1000), "1,000");
    EXPECT_EQ(groupedNumber(1000000), "1,000,000");
    // The largest unsigned 64-bit value: twenty digits, with a leading group of two and six
    // commas.
    EXPECT_EQ(groupedNumber(18446744073709551615U), "18,446,744,073,709,551,615");
}

TEST(CountedNoun, IsSingularForOneAndPluralOtherwise) {
    struct Case {
        std::uint64_t count;
        DigitGroups groups;
        const char* expected;
    };
    // The noun is passed in its singular form, and a count of 0 takes the plural like 2 does. The
    // grouping changes only how the number is written, so a count of 1 reads the same under both
    // settings.
    for (const Case& c :
         {Case{0, DigitGroups::none, "0 rounds"}, Case{1, DigitGroups::none, "1 round"},
          Case{2, DigitGroups::none, "2 rounds"}, Case{12345, DigitGroups::none, "12345 rounds"},
          Case{1, DigitGroups::thousands, "1 round"},
          Case{12345, DigitGroups::thousands, "12,345 rounds"}}) {
        EXPECT_EQ(countedNoun(c.count, "round", c.groups), c.expected) << c.count;
    }
}

// The width is a minimum, never a limit: -123 in a field of 3 needs four characters and keeps them
// all, and a width of 0 gives the bare number. The sign counts towards the width, so -3 in 3 gets
// one blank.
TEST(IntegerField, RightAlignsAndTakesMoreRoomWhenNeeded) {
    struct Case {
        std::int64_t value;
        int width;
        const char* text;
    };
    // Narrow fields and four digits are written in a few stores, like the rest.
    const Case cases[] = {
        {4, 5, "    4"},    {18, 6, "    18"},   {-3, 3, " -3"},    {123, 2, "123"},
        {-123, 3, "-123"},  {7, 0, "7"},         {5, 3, "  5"},     {999, 3, "999"},
        {1000, 3, "1000"},  {1000, 6, "  1000"}, {0, 1, "0"},       {-9, 0, "-9"},
        {5, 2, " 5"},       {42, 4, "  42"},     {999, 4, " 999"},  {7, 1, "7"},
        {1005, 0, "1005"},  {2090, 2, "2090"},   {9999, 4, "9999"}, {10000, 0, "10000"},
        {1993, 5, " 1993"}, {0, 4, "   0"},      {100, 4, " 100"},  {99, 2, "99"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(integerField(c.value, c.width), c.text) << c.value << " in " << c.width;
    }
    // Fields far wider than any 64-bit number: 28 blanks and two digits make 30, and 37 blanks and
    // the three characters of -42 make 40.
    EXPECT_EQ(integerField(42, 30), std::string(28, ' ') + "42");
    EXPECT_EQ(integerField(-42, 40), std::string(37, ' ') + "-42");
}

// The text, and the same rounding as a number of the last place (roundedQuotient).
TEST(RealField, RoundsHalfAwayFromZeroOnTheExactQuotient) {
    struct Case {
        std::int64_t sum;
        std::int64_t count;
        int width;
        int decimals;
        const char* text;
    };
    // Ties tell the rounding rules apart: 149 / 4 is exactly 37.25 and must give 37.3, where
    // rounding half to even would give 37.2. 1 / 200 is exactly 0.005 and goes up to 0.01, while 1
    // / 201 lies just below the half and goes to 0.00. A double can't hold 0.005 exactly, which is
    // why the rule is on the quotient of the two integers. The sign may come from the sum or from
    // the count.
    const Case cases[] = {
        {149, 4, 6, 1, "  37.3"},  // 37.25
        {33, 8, 4, 2, "4.13"},     // 4.125
        {81, 16, 4, 2, "5.06"},    // 5.0625
        {17, 4, 7, 2, "   4.25"},
        {223, 3, 4, 1, "74.3"},
        {1, 3, 4, 2, "0.33"},
        {2, 3, 4, 2, "0.67"},
        {1, 200, 4, 2, "0.01"},  // 0.005
        {1, 201, 4, 2, "0.00"},
        {3, 1, 4, 0, "   3"},
        {-149, 4, 6, 1, " -37.3"},
        {149, -4, 6, 1, " -37.3"},
        {-1, 201, 4, 2, "0.00"},  // no minus sign on a value that rounds to zero
        {-1, 200, 6, 2, " -0.01"},
        {151, 1, 4, 1, "151.0"},  // wider than its field
        {72000000, 1000000, 6, 1, "  72.0"},
        {4294967295, 1, 4, 1, "4294967295.0"},
        {999, 10, 4, 0, " 100"},  // the carry reaches a new digit
        {9995, 1000, 4, 2, "10.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(realField(c.sum, c.count, c.width, c.decimals), c.text)
            << c.sum << " / " << c.count << " with " << c.decimals;
        // Without its blanks and its point, the expected text is the value counted in units of the
        // last place, which is what roundedQuotient returns: "  37.3" becomes 373, " -0.01"
        // becomes -001 and so -1, and "0.00" becomes 0.
        std::string digits = c.text;
        std::erase(digits, ' ');
        std::erase(digits, '.');
        EXPECT_EQ(roundedQuotient(c.sum, c.count, c.decimals), std::stoll(digits))
            << c.sum << " / " << c.count << " with " << c.decimals;
    }
}

// With no count there is no quotient, whatever the sum is. The dashes fill the whole width and the
// number of decimals plays no part.
TEST(RealField, CountOfZeroGivesDashesOfTheWidth) {
    EXPECT_EQ(realField(0, 0, 4, 1), "----");
    EXPECT_EQ(realField(12, 0, 4, 2), "----");
}

TEST(RealField, AppendsToTheLineBeingBuilt) {
    std::string line = "OUT   36";
    // The blanks before 37.3 come from the field's own width of 6; the text already in the line is
    // kept and no separator is added.
    appendRealField(line, 149, 4, 6, 1);
    EXPECT_EQ(line, "OUT   36  37.3");
}

}  // namespace

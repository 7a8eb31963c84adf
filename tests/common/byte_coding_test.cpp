// The fixed-width fields of the file formats: words low byte first, only the low bits of a
// wider value written, and texts that fill their field with zero bytes.
#include "common/byte_coding.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

TEST(ByteCoding, AWordIsItsLowByteFirstAndOnlyItsLow16Bits) {
    Bytes bytes(6, 0xEE);
    putWord(bytes, 0, 1991);
    putWord(bytes, 2, 0x12345678);
    putWord(bytes, 4, 65535);
    EXPECT_EQ(bytes, (Bytes{0xC7, 0x07, 0x78, 0x56, 0xFF, 0xFF}));
    EXPECT_EQ(getWord(Bytes{0x34, 0x12}, 0), 0x1234);
    EXPECT_EQ(getWord(bytes, 0), 1991);
    EXPECT_EQ(getWord(bytes, 4), 65535);
}

TEST(ByteCoding, ATextFillsItsFieldWithZeroBytesAndEndsAtTheFirstOne) {
    std::array<std::uint8_t, 8> field{};
    field.fill(0xEE);
    putFixedText(field, "JOE");
    EXPECT_EQ(Bytes(field.begin(), field.end()), (Bytes{'J', 'O', 'E', 0, 0, 0, 0, 0}));
    EXPECT_EQ(getFixedText(field), "JOE");

    putFixedText(field, "ALPHONSE and more");  // cut to the field
    EXPECT_EQ(getFixedText(field), "ALPHONSE") << "a text as long as its field has no zero";

    const Bytes withGap{'A', 'B', 0, 'C', 'D', 0, 0, 0};
    EXPECT_EQ(getFixedText(withGap), "AB");
    EXPECT_EQ(getFixedText(std::span<const std::uint8_t>()), "");
}

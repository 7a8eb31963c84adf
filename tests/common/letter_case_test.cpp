// Letter case: only a to z have capitals.
#include "common/letter_case.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LetterCase, UpCaseChangesOnlyTheLettersAToZ) {
    for (int code = 0; code < 256; ++code) {
        char c = static_cast<char>(code);
        // Capitals lie 32 below their small letters, so 'a' (97) becomes 'A' (65). The neighbours
        // 96 and 123 stay as they are, and so does every code from 128 up.
        char expected = code >= 'a' && code <= 'z' ? static_cast<char>(code - 32) : c;
        EXPECT_EQ(upCase(c), expected) << code;
    }
}

TEST(LetterCase, UpperCaseKeepsLengthDigitsPunctuationAndHighCodes) {
    EXPECT_EQ(upperCase("meadow"), "MEADOW");
    EXPECT_EQ(upperCase("Hill-Downs 18 (b)!"), "HILL-DOWNS 18 (B)!");
    EXPECT_EQ(upperCase("\xe9t\xe9\x81\xff"), "\xe9T\xe9\x81\xff");
    // The length is given because a text built from the bare literal would end at the zero byte
    // and lose the b.
    std::string withZero("a\0b", 3);
    EXPECT_EQ(upperCase(withZero), std::string("A\0B", 3));
    EXPECT_EQ(upperCase(""), "");
    std::string longest(255, 'z');
    EXPECT_EQ(upperCase(longest), std::string(255, 'Z'));
}

}  // namespace

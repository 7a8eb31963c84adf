// Console-safe text: which bytes are shown as '?'.
#include "common/console_text.h"

#include <gtest/gtest.h>

#include <string>

TEST(ConsoleText, ControlBytesAreShownAsQuestionMarksAndEveryOtherByteAsItIs) {
    std::string all;
    std::string shown;
    // Input and expected text grow side by side, so one call covers all 256 bytes, the zero byte
    // too: 31, 127 and 159 become '?', while 32, 126 and 160 stay.
    for (int code = 0; code < 256; ++code) {
        all += static_cast<char>(code);
        bool control = code < 32 || code == 127 || (code >= 128 && code <= 159);
        shown += control ? '?' : static_cast<char>(code);
    }
    EXPECT_EQ(consoleSafeText(all), shown);
    EXPECT_EQ(consoleSafeText("\x1b]0;owned\x07\x1b[2J"), "?]0;owned??[2J");
    EXPECT_EQ(consoleSafeText(""), "");
}

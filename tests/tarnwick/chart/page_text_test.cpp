// The text of the chart page: the game's code page 437 as escaped UTF-8, our own text
// escaped, SVG coordinates, and the averages rounded as CARDBOOK's reports round them.
#include "tarnwick/chart/page_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PageText, GameTextIsReadAsCodePage437AndWrittenAsUtf8) {
    EXPECT_EQ(gameText("JOE"), "JOE");
    EXPECT_EQ(gameText("Ren\x82"), "Ren\xC3\xA9");                    // é
    EXPECT_EQ(gameText("\x8E\x99\x9A"), "\xC3\x84\xC3\x96\xC3\x9C");  // Ä Ö Ü
    EXPECT_EQ(gameText("\xE1"), "\xC3\x9F");                          // ß
    EXPECT_EQ(gameText("\xB0"), "\xE2\x96\x91");                      // light shade
    EXPECT_EQ(gameText("\xFF"), "\xC2\xA0");                          // no-break space
}

TEST(PageText, ControlBytesOfGameTextBecomeTheirPicturesSoThatXmlTakesThem) {
    EXPECT_EQ(gameText("\x01"), "\xE2\x98\xBA");  // smiling face
    EXPECT_EQ(gameText("\x1F"), "\xE2\x96\xBC");  // down triangle
    EXPECT_EQ(gameText("\x7F"), "\xE2\x8C\x82");  // house
}

TEST(PageText, MarkupCharactersAreEscapedInGameTextAndOurOwn) {
    EXPECT_EQ(gameText("A&B<C>\"'"), "A&amp;B&lt;C&gt;&quot;&#39;");
    std::string page;
    appendEscaped(page, "sub/<MEADOW>.REC & co");
    EXPECT_EQ(page, "sub/&lt;MEADOW&gt;.REC &amp; co");
}

TEST(PageText, OurOwnTextKeepsItsUtf8AndReplacesWhatIsNotUtf8) {
    std::string page;
    appendEscaped(page, "Br\xC3\xA4mble");
    EXPECT_EQ(page, "Br\xC3\xA4mble");
    page.clear();
    appendEscaped(page,
                  "a\xE4"
                  "b\x01"
                  "c\xC3");
    EXPECT_EQ(page,
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD"
              "c\xEF\xBF\xBD");
}

TEST(PageText, CoordinatesHaveOneDecimalAndNoTrailingZero) {
    struct Case {
        double value;
        std::string text;
    };
    const Case cases[] = {{12.34, "12.3"}, {12.0, "12"}, {12.96, "13"}, {-3.25, "-3.3"},
                          {-0.04, "0"},    {0, "0"},     {720, "720"},  {0.05, "0.1"}};
    for (const Case& c : cases) {
        std::string page;
        appendCoordinate(page, c.value);
        EXPECT_EQ(page, c.text) << c.value;
    }
}

TEST(PageText, AveragesAreRoundedHalfAwayFromZeroOnTheExactQuotient) {
    EXPECT_EQ(averageText(149, 4, 1), "37.3");
    EXPECT_EQ(averageText(33, 8, 2), "4.13");
    EXPECT_EQ(averageText(-33, 8, 2), "-4.13");
    EXPECT_EQ(averageText(5, 0, 1), "-");
    EXPECT_EQ(signedAverageText(45, 100, 2), "+0.45");
    EXPECT_EQ(signedAverageText(-20, 100, 2), "-0.20");
    EXPECT_EQ(signedAverageText(0, 7, 2), "0.00");
    EXPECT_EQ(signedAverageText(-1, 1000, 2), "0.00");
}

TEST(PageText, WholeNumbersAndWordsReadAsEnglish) {
    EXPECT_EQ(groupedNumber(0), "0");
    EXPECT_EQ(groupedNumber(999), "999");
    EXPECT_EQ(groupedNumber(1000), "1,000");
    EXPECT_EQ(groupedNumber(1000000), "1,000,000");
    EXPECT_EQ(roundsText(1), "1 round");
    EXPECT_EQ(roundsText(12345), "12,345 rounds");
    EXPECT_EQ(joinedWords({"ALICE"}), "ALICE");
    EXPECT_EQ(joinedWords({"ALICE", "BEN"}), "ALICE and BEN");
    EXPECT_EQ(joinedWords({"ALICE", "BEN", "CORA"}), "ALICE, BEN and CORA");
    EXPECT_EQ(fixedText(0.5, 1, true), "+0.5");
    EXPECT_EQ(fixedText(-0.5, 1, true), "-0.5");
    EXPECT_EQ(fixedText(-0.0001, 1, true), "0.0");
}

}  // namespace

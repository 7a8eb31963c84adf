// The text of the chart page: the game's code page 437 as escaped UTF-8, our own text
// escaped, SVG coordinates, and the averages rounded as CARDBOOK's reports round them.
#include "tarnwick/chart/page_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>

namespace {

TEST(PageText, GameTextIsReadAsCodePage437AndWrittenAsUtf8) {
    EXPECT_EQ(gameText("JOE").markup(), "JOE");
    EXPECT_EQ(gameText("Ren\x82").markup(), "Ren\xC3\xA9");                    // é
    EXPECT_EQ(gameText("\x8E\x99\x9A").markup(), "\xC3\x84\xC3\x96\xC3\x9C");  // Ä Ö Ü
    // Byte E1 would be a different letter in Latin-1, so this case tells the two encodings apart.
    EXPECT_EQ(gameText("\xE1").markup(), "\xC3\x9F");                          // ß
    EXPECT_EQ(gameText("\xB0").markup(), "\xE2\x96\x91");                      // light shade
    EXPECT_EQ(gameText("\xFF").markup(), "\xC2\xA0");                          // no-break space
}

// XML 1.0 forbids characters such as 01 and 1F even as numeric references, so escaping alone could
// not carry them. 7F is allowed in XML but has a picture in the code page as well.
TEST(PageText, ControlBytesOfGameTextBecomeTheirPicturesSoThatXmlTakesThem) {
    EXPECT_EQ(gameText("\x01").markup(), "\xE2\x98\xBA");  // smiling face
    EXPECT_EQ(gameText("\x1F").markup(), "\xE2\x96\xBC");  // down triangle
    EXPECT_EQ(gameText("\x7F").markup(), "\xE2\x8C\x82");  // house
}

TEST(PageText, MarkupCharactersAreEscapedInGameTextAndOurOwn) {
    // The ampersand is escaped once only; the ampersands of the entities written for the other
    // characters are not escaped again.
    EXPECT_EQ(gameText("A&B<C>\"'").markup(), "A&amp;B&lt;C&gt;&quot;&#39;");
    EXPECT_EQ(escaped("sub/<MEADOW>.REC & co").markup(), "sub/&lt;MEADOW&gt;.REC &amp; co");
}

TEST(PageText, OurOwnTextKeepsItsUtf8AndReplacesWhatIsNotUtf8) {
    EXPECT_EQ(escaped("Br\xC3\xA4mble").markup(), "Br\xC3\xA4mble");
    // Three different reasons for a replacement character: E4 opens a sequence that b does not
    // continue, 01 is valid UTF-8 but not allowed in XML, and C3 is cut off by the end. The b
    // survives. The literal is split because a hex escape would otherwise swallow the letter after
    // it.
    EXPECT_EQ(escaped("a\xE4"
                      "b\x01"
                      "c\xC3")
                  .markup(),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD"
              "c\xEF\xBF\xBD");
}

TEST(PageText, ElementsAndJoinedTextsKeepTheirPartsEscaped) {
    // Markup comes only from pageElement; the text inside it stays escaped.
    EXPECT_EQ(pageElement("strong", {}, gameText("<B&B>")).markup(),
              "<strong>&lt;B&amp;B&gt;</strong>");
    // A second argument becomes the class attribute; the empty one above leaves the attribute out.
    EXPECT_EQ(pageElement("tspan", "strip-name", escaped("O'Hara")).markup(),
              "<tspan class=\"strip-name\">O&#39;Hara</tspan>");
    EXPECT_EQ(joinedTexts({gameText("A<"), escaped("B&"), gameText("C")}).markup(),
              "A&lt;, B&amp; and C");
    EXPECT_TRUE(PageText().empty());
}

// The builders take PageText only, and no raw text becomes one but through escaping.
static_assert(!std::is_constructible_v<PageText, std::string>);
// is_constructible also sees explicit constructors, so adding even one of those would stop the
// build here.
static_assert(!std::is_constructible_v<PageText, std::string_view>);
static_assert(!std::is_constructible_v<PageText, const char*>);

TEST(PageText, CoordinatesHaveOneDecimalAndNoTrailingZero) {
    struct Case {
        double value;
        std::string text;
    };
    // Halves go away from zero, as -3.25 shows. 12.96 rounds to 13.0 and loses its decimal, -0.04
    // rounds to zero and loses its sign, and 720 keeps its last zero because it stands before the
    // point.
    const Case cases[] = {{12.34, "12.3"}, {12.0, "12"}, {12.96, "13"}, {-3.25, "-3.3"},
                          {-0.04, "0"},    {0, "0"},     {720, "720"},  {0.05, "0.1"}};
    for (const Case& c : cases) {
        // appendCoordinate adds to the string it is given, so each case starts with a new one.
        std::string page;
        appendCoordinate(page, c.value);
        EXPECT_EQ(page, c.text) << c.value;
    }
}

TEST(PageText, AveragesAreRoundedHalfAwayFromZeroOnTheExactQuotient) {
    // 149 / 4 is exactly 37.25 and 33 / 8 exactly 4.125; rounding halves to even would give 37.2
    // and 4.12.
    EXPECT_EQ(averageText(149, 4, 1), "37.3");
    EXPECT_EQ(averageText(33, 8, 2), "4.13");
    EXPECT_EQ(averageText(-33, 8, 2), "-4.13");
    // A count of zero gives a dash instead of a division.
    EXPECT_EQ(averageText(5, 0, 1), "-");
    EXPECT_EQ(signedAverageText(45, 100, 2), "+0.45");
    EXPECT_EQ(signedAverageText(-20, 100, 2), "-0.20");
    EXPECT_EQ(signedAverageText(0, 7, 2), "0.00");
    // -0.001 rounds to zero, and a rounded zero carries no sign, just like the exact zero above.
    EXPECT_EQ(signedAverageText(-1, 1000, 2), "0.00");
}

TEST(PageText, WholeNumbersAndWordsReadAsEnglish) {
    EXPECT_EQ(roundsText(1), "1 round");
    EXPECT_EQ(roundsText(12345), "12,345 rounds");
    EXPECT_EQ(joinedWords({"ALICE"}), "ALICE");
    EXPECT_EQ(joinedWords({"ALICE", "BEN"}), "ALICE and BEN");
    EXPECT_EQ(joinedWords({"ALICE", "BEN", "CORA"}), "ALICE, BEN and CORA");
    EXPECT_EQ(fixedText(0.5, 1, true), "+0.5");
    EXPECT_EQ(fixedText(-0.5, 1, true), "-0.5");
    // The sign follows the rounded value, not the input, so this tiny negative number prints
    // without one.
    EXPECT_EQ(fixedText(-0.0001, 1, true), "0.0");
}

}  // namespace

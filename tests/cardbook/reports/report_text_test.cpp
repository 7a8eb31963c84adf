// The report text helpers: centred lines, round descriptions, the players line, and the
// tie-list and club-list printers.
#include "cardbook/reports/report_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "cardbook/reports/text_blocks.h"
#include "golf/stats/round_accumulation.h"
#include "tests/support/report_samples.h"
#include "tests/support/round_lists.h"

namespace {

// The description as the reports write it, without the line's end.
std::string descriptionOf(const RoundTag& tag) {
    // An ASSERT macro needs a void function and this one returns a string, so a wrong line end is
    // reported and the function goes on. The two characters cut are the \r\n, which lets the case
    // tables hold the bare description.
    std::string text = writtenText([&](ReportFile& f) { writeRoundDescription(f, tag); });
    EXPECT_TRUE(text.ends_with("\r\n")) << text;
    text.resize(text.size() - 2);
    return text;
}

TEST(CentredLine, LeadsWithHalfTheSpareColumnsAndAddsNothingAfter) {
    struct Case {
        std::size_t length;
        std::size_t blanks;
    };
    // The lead is half the spare columns, rounded down: length 34 leaves 46 and gives 23 blanks,
    // length 35 leaves 45 and gives 22. Length 81 is past the width; it gets no blanks and is not
    // cut.
    const Case cases[] = {{0, 40}, {34, 23}, {35, 22}, {79, 0}, {80, 0}, {81, 0}};
    for (const Case& c : cases) {
        const std::string text(c.length, 'x');
        EXPECT_EQ(centredLine(text, 80), std::string(c.blanks, ' ') + text) << c.length;
    }
}

TEST(CentredLine, WriteCentredEndsTheLine) {
    EXPECT_EQ(writtenText([](ReportFile& f) { writeCentred(f, "SAMPLE HEATH", 80); }),
              std::string(34, ' ') + "SAMPLE HEATH\r\n");
    EXPECT_EQ(writtenText([](ReportFile& f) { writeCentred(f, "", 80); }),
              std::string(40, ' ') + "\r\n");
}

TEST(RoundDescription, ReadsLikeTheSampleForAMaleExpertFromTheMensTees) {
    EXPECT_EQ(descriptionOf(bobTag()),
              " on 7/4/1993 by BOB (M/Mens/Exp., Wind NE @14, Normal, Pin #2)");
    EXPECT_EQ(writtenText([](ReportFile& f) { writeRoundDescription(f, annTag()); }),
              " on 8/1/1993 by ANN (F/Womens/Beg., Wind S @6, Dry, Pin #3)\r\n");
}

TEST(RoundDescription, EachCodeAndNumberHasItsPiece) {
    struct Case {
        RoundTag tag;
        const char* text;
    };
    // Fields a case leaves out take RoundTag's defaults, which read here as M, Pro, Beg., Dry,
    // wind W, speed 0 and pin 0. With gender, tee and skill all out of range, the blank and the
    // opening parenthesis before them go too, so the name runs straight into "Wind". A direction
    // without a name, such as 637, still prints, as a question mark.
    const Case cases[] = {
        {{.name = "PRO",
          .month = 12,
          .day = 31,
          .year = 2090,
          .tee = 0,
          .skill = 0,
          .condition = 2,
          .windDirection = 637,
          .windSpeed = 255,
          .pin = 10},
         " on 12/31/2090 by PRO (M/Pro/Beg., Wind ? @255, Wet, Pin #10)"},
        {{.name = "", .month = 1, .day = 2, .year = 1991, .gender = 1, .windSpeed = 0},
         " on 1/2/1991 by  (F/Pro/Beg., Wind W @0, Dry, Pin #0)"},
        {{.name = "EIGHTCHR", .month = 3, .day = 9, .year = 0, .tee = 1, .skill = 1},
         " on 3/9/0 by EIGHTCHR (M/Mens/Exp., Wind W @0, Dry, Pin #0)"},
        // Codes outside their values write nothing, yet the closing parenthesis stands.
        {{.name = "ODD",
          .month = 7,
          .day = 4,
          .year = 1993,
          .tee = 3,
          .skill = 2,
          .gender = 2,
          .condition = 3,
          .windSpeed = 5,
          .pin = 1},
         " on 7/4/1993 by ODDWind W @5, Pin #1)"},
        {{.name = "NEG",
          .month = 7,
          .day = 4,
          .year = 1993,
          .tee = 255,
          .skill = 255,
          .gender = 255,
          .condition = -1,
          .windSpeed = 5,
          .pin = 1},
         " on 7/4/1993 by NEGWind W @5, Pin #1)"},
        {{.name = "MAX", .month = 65535, .day = 65535, .year = 65535, .windDirection = 65535},
         " on 65535/65535/65535 by MAX (M/Pro/Beg., Wind ? @0, Dry, Pin #0)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(descriptionOf(c.tag), c.text);
    }
}

TEST(PlayersLine, NamesAllPlayersOrTheFilterNamesJoinedByAmpersands) {
    struct Case {
        PlayerFilter filter;
        const char* text;
    };
    // With the first member true the names play no part. Names keep their own blanks: "bob " and "
    // ann" joined by " & " have two blanks on either side of the ampersand.
    const Case cases[] = {
        {{true, {"BOB", "ANN", "", ""}}, "for all players"},
        {{false, {"BOB", "", "", ""}}, "for BOB"},
        {{false, {"BOB", "ANN", "", ""}}, "for BOB & ANN"},
        {{false, {"BOB", "", "ANN", "SUE"}}, "for BOB"},  // the first empty entry ends the list
        {{false, {"ALPHONSE", "BEATRICE", "CLARENCE", "DOROTHEA"}},
         "for ALPHONSE & BEATRICE & CLARENCE & DOROTHEA"},
        {{false, {"", "", "", ""}}, "for "},
        {{false, {"bob ", " ann", "", ""}}, "for bob  &  ann"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(playersLine(c.filter), c.text);
    }
}

TEST(PlayersLine, IsCutTo80Characters) {
    // The prefix takes 4 characters, the first name 40 and the joint 3, which makes 47, so 33
    // letters of the second name still fit in 80.
    PlayerFilter filter{false, {std::string(40, 'a'), std::string(40, 'b'), "", ""}};
    EXPECT_EQ(playersLine(filter), "for " + std::string(40, 'a') + " & " + std::string(33, 'b'));
}

TEST(TieList, LabelOnTheFirstLineAndTenBlanksOnTheOthers) {
    ListedRounds listed;
    // listOf takes the entries in the order they are to be written. BOB stands twice with the same
    // value, and both lines are expected.
    RoundList list = listOf(listed, {{77, bobTag()}, {77, annTag()}, {77, bobTag()}});
    EXPECT_EQ(writtenText([&](ReportFile& f) { writeTieList(f, listed, list, "    Best: "); }),
              crlfLines({
                  "    Best: 77 on 7/4/1993 by BOB (M/Mens/Exp., Wind NE @14, Normal, Pin #2)",
                  "          77 on 8/1/1993 by ANN (F/Womens/Beg., Wind S @6, Dry, Pin #3)",
                  "          77 on 7/4/1993 by BOB (M/Mens/Exp., Wind NE @14, Normal, Pin #2)",
              }));
}

TEST(TieList, ValueHasNoFillWhateverItsWidth) {
    ListedRounds listed;
    RoundList list = listOf(listed, {{5, bobTag()}, {123, bobTag()}, {-4, bobTag()}});
    const std::string text =
        writtenText([&](ReportFile& f) { writeTieList(f, listed, list, "   Worst: "); });
    const std::string rest = " on 7/4/1993 by BOB (M/Mens/Exp., Wind NE @14, Normal, Pin #2)";
    EXPECT_EQ(text,
              crlfLines({"   Worst: 5" + rest, "          123" + rest, "          -4" + rest}));
}

TEST(TieList, EmptyListOrPlaceholderWritesNothingNotEvenTheLabel) {
    ListedRounds listed;
    EXPECT_EQ(
        writtenText([&](ReportFile& f) { writeTieList(f, listed, RoundList{}, "    Best: "); }),
        "");

    // After a reset these two lists hold a placeholder entry instead of being empty, so the
    // printer has to recognise it, or its made-up value would appear as a round.
    StatsTotals totals;
    resetTotals(totals);
    EXPECT_EQ(writtenText([&](ReportFile& f) {
                  writeTieList(f, totals.listedRounds, totals.bestTotal, "    Best: ");
                  writeTieList(f, totals.listedRounds, totals.worstTotal, "   Worst: ");
              }),
              "");
}

TEST(ClubList, FiveBlanksThePrefixAndTheValueRightAfterIt) {
    ListedRounds listed;
    RoundList holes = listOf(listed, {{7, bobTag()}, {12, annTag()}});
    RoundList totals = listOf(listed, {{59, annTag()}});
    EXPECT_EQ(writtenText([&](ReportFile& f) {
                  // The prefix stands on all lines of its list, unlike the tie list's label, which
                  // is replaced by blanks after the first line. The last call has an empty list
                  // and must add nothing.
                  writeClubList(f, listed, holes, "#");
                  writeClubList(f, listed, totals, "");
                  writeClubList(f, listed, RoundList{}, "#");
              }),
              crlfLines({
                  "     #7 on 7/4/1993 by BOB (M/Mens/Exp., Wind NE @14, Normal, Pin #2)",
                  "     #12 on 8/1/1993 by ANN (F/Womens/Beg., Wind S @6, Dry, Pin #3)",
                  "     59 on 8/1/1993 by ANN (F/Womens/Beg., Wind S @6, Dry, Pin #3)",
              }));
}

// A list longer than a few blocks of lines is made in blocks beside the program: it reads
// as the list written line by line, newest entry first, the label (or prefix) and the
// first line where a short list has them, whatever block a line falls in.
TEST(TieList, AListOfManyBlocksReadsLikeItsEntriesOneByOne) {
    // Three full blocks and seven entries more, so the last block is a partial one.
    const std::size_t count = 3 * listBlockEntries + 7;
    ListedRounds listed;
    RoundList list;
    // Names, days and years run in different cycles and the values switch between two and three
    // digits, so a lost, doubled or misplaced line changes the text. Entry 29, for example, is
    // ANN's tag renamed P29, with day 2, year 2019 and value 130.
    for (std::size_t k = 0; k < count; ++k) {
        RoundTag tag = k % 3 == 0 ? bobTag() : annTag();
        tag.name = "P" + std::to_string(k % 997);
        tag.day = static_cast<std::uint16_t>(1 + k % 28);
        tag.year = static_cast<std::uint16_t>(1990 + k % 40);
        // The node refers to its tag by index, so the size has to be read before the tag is
        // appended.
        list.entries.push_back(RoundListNode{static_cast<std::int16_t>(k % 2 == 0 ? 70 : 130),
                                             static_cast<std::uint32_t>(listed.tags.size())});
        listed.tags.push_back(roundTagBytes(tag));
    }
    // The descriptions of the entries newest first, each with its line's end.
    const std::string descriptions = writtenText([&](ReportFile& f) {
        // New entries go at the end, so the backward walk gives the newest first. Neither list
        // printer is used here, which keeps the expected text independent of how they divide a
        // list into blocks.
        for (auto node = list.entries.rbegin(); node != list.entries.rend(); ++node) {
            writeRoundDescription(f, listedRoundTag(listed, *node));
        }
    });
    for (bool tieList : {true, false}) {
        SCOPED_TRACE(tieList ? "tie list" : "club list");
        std::string expected;
        std::size_t at = 0;
        for (std::size_t line = 0; line < count; ++line) {
            // Finds the end of the next description, past its \r\n, so that the line's label and
            // value can be put in front of it.
            const std::size_t end = descriptions.find("\r\n", at) + 2;
            expected += tieList ? (line == 0 ? "    Best: " : std::string(10, ' ')) : "     #";
            expected += std::to_string(list.entries[count - 1 - line].value);
            expected += descriptions.substr(at, end - at);
            at = end;
        }
        const std::string text = writtenText([&](ReportFile& f) {
            if (tieList) {
                writeTieList(f, listed, list, "    Best: ");
            } else {
                writeClubList(f, listed, list, "#");
            }
        });
        // The sizes are compared first, and the texts as a plain truth value, because EXPECT_EQ on
        // the strings would print both of them in full on a failure.
        EXPECT_EQ(text.size(), expected.size());
        EXPECT_TRUE(text == expected);
    }
}

}  // namespace

// The rounds-played report: the heading block at the first included round, and the
// line of each round with its code letters, pin and hole columns.
#include "cardbook/reports/rounds_played_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/support/report_samples.h"

namespace {

// The line without its line end. Tests that check the layout compare it with literal text; the
// large report and the record tests then use it as their expected side, so they rely on those
// layout tests.
std::string lineOf(const RoundRecord& round) {
    std::string line;
    appendRoundsPlayedLine(line, round);
    return line;
}

// Bob's nines are 39 and 38, a total of 77; Ann's are 41 and 42, a total of 83. These sums appear
// in the expected lines below and must be reworked if a score changes.
const HoleScores bobScores = {4, 5, 3, 6, 4, 4, 3, 5, 5, 4, 3, 6, 5, 4, 4, 3, 5, 4};
const HoleScores annScores = {5, 4, 4, 6, 5, 4, 3, 4, 6, 5, 4, 5, 4, 5, 4, 4, 6, 5};

// The ten lines written before the first round. The date is that of bobTag(), the first round
// included, and the names come from the filter. Labels too wide for their column are set
// downwards: OUT, IN and TOT by letters, and holes 10 to 18 with the tens above the units.
const std::string sampleHeading = crlfLines({
    "                                  SAMPLE HEATH",
    "                          Rounds played since 7/4/1993",
    "                                 for BOB & ANN",
    "",
    "                                            O                                  T",
    "        Course                              U  1  1  1  1  1  1  1  1  1   I   O",
    "Player   Cond.  1  2  3  4  5  6  7  8  9   T  0  1  2  3  4  5  6  7  8   N   T",
    "--------------------------------------------------------------------------------",
    "Par             4  4  3  5  4  4  3  4  5  36  4  3  5  4  4  4  3  5  4  36  72",
    "--------------------------------------------------------------------------------",
});

// The run sequence's part: one call per included round, then the flag.
void includeRound(const RoundRecord& round) {
    // The third argument asks for the heading. It is true while no round has been included, and
    // that call also creates the report file.
    writeRoundsPlayedLine(theCourse(), cardbook.roundsReportFile, !cardbook.anyRoundIncluded,
                          round);
    // Set after the write. Set before it, the first call would be told that the heading already
    // exists, and it would write to a report file that was never created.
    cardbook.anyRoundIncluded = true;
}

TEST(RoundsPlayedReport, SampleForBobAndAnnReadsByteForByte) {
    ReportsFixtureState state;
    cardbook.filter = PlayerFilter{false, {"BOB", "ANN", "", ""}};
    includeRound(roundOf(bobTag(), bobScores));
    includeRound(roundOf(annTag(), annScores));
    // The file is closed before it is read back: the report goes to the system in blocks, so the
    // last lines may still be held in memory until then.
    closeReportFile(cardbook.roundsReportFile);

    EXPECT_EQ(
        state.report(".R"),
        sampleHeading +
            crlfLines({
                "BOB      MmE2n2 4  5  3  6  4  4  3  5  5  39  4  3  6  5  4  4  3  5  4  38  77",
                "ANN      FwB1d3 5  4  4  6  5  4  3  4  6  41  5  4  5  4  5  4  4  6  5  42  83",
            }));
}

// The round of 2004 is passed in before the one of 1991, and the heading shows 2004. The date
// follows the order of the calls; no earliest date is searched for.
TEST(RoundsPlayedReport, HeadingDateIsThatOfTheFirstRoundListed) {
    ReportsFixtureState state;
    cardbook.filter.allPlayers = true;
    RoundRecord later = roundOf(annTag(), annScores);
    later.tag.month = 11;
    later.tag.day = 23;
    later.tag.year = 2004;
    RoundRecord earlier = roundOf(bobTag(), bobScores);
    earlier.tag.month = 1;
    earlier.tag.day = 2;
    earlier.tag.year = 1991;
    includeRound(later);
    includeRound(earlier);
    closeReportFile(cardbook.roundsReportFile);

    const std::string text = state.report(".R");
    // The search starts at 60 to skip the first line end. The course line is 34 blanks and 12
    // characters, so it ends at 46; the second line runs from 48 to 103, and the line end found is
    // its own. Adding 2 keeps that line end in the text compared.
    EXPECT_EQ(text.substr(0, text.find("\r\n", 60) + 2),
              crlfLines({"                                  SAMPLE HEATH",
                         "                         Rounds played since 11/23/2004"}));
    EXPECT_NE(text.find("                                for all players\r\n\r\n"),
              std::string::npos);
}

TEST(RoundsPlayedReport, ReportFileIsCreatedOnlyAtTheFirstIncludedRound) {
    ReportsFixtureState state;
    writeWholeFile(state.dir.path / "heath.R", std::string("earlier run\r\n"));
    cardbook.anyRoundIncluded = true;  // as if the heading were already written
    // With the flag already set, writeRoundsPlayedLine will not create a file, so the test opens
    // one itself under another name. The line has to go there without a heading, and the earlier
    // heath.R has to keep its old text.
    createReportFile(cardbook.roundsReportFile, "other.R");
    writeRoundsPlayedLine(theCourse(), cardbook.roundsReportFile, !cardbook.anyRoundIncluded,
                          roundOf(bobTag(), bobScores));
    closeReportFile(cardbook.roundsReportFile);

    EXPECT_EQ(state.report(".R"), "earlier run\r\n");
    EXPECT_EQ(
        readWholeText(state.dir.path / "other.R"),
        crlfLines({"BOB      MmE2n2 4  5  3  6  4  4  3  5  5  39  4  3  6  5  4  4  3  5  4  "
                   "38  77"}));
}

TEST(RoundsPlayedReport, FourNamesAreJoinedAndNothingFollowsTheFourth) {
    // The heading is also available as plain lines, without a file. Index 2 is the players line,
    // after the course name and the date.
    const std::vector<std::string> heading = roundsPlayedHeading(
        "SAMPLE HEATH", bobTag(), PlayerFilter{false, {"BOB", "ANN", "SUE", "JOE"}},
        cardOf(sampleHeathPars));
    EXPECT_EQ(heading[2], "                           for BOB & ANN & SUE & JOE");
}

// The usual layout adds up to 80 columns: a name field of 9; gender, tee, skill, wind band,
// condition and pin at 1 each; hole 1 in 2 columns; the other holes in 3; and OUT, IN and the
// total in 4. Fields are minimum widths, so a wider number pushes the rest to the right instead of
// being cut.
TEST(RoundsPlayedLine, CodesNamesPinsAndWideNumbersMoveTheColumnsAsDescribed) {
    struct Case {
        const char* what;
        RoundTag tag;
        HoleScores scores;
        const char* line;
    };
    const HoleScores pars = sampleHeathPars;
    // Hole 1 has one column less than the others, so a 10 there touches the pin: pin 2 and score
    // 10 read "210". In the case with unknown codes, "1255" is wind band 1 followed by pin 255, as
    // the missing letters leave no gap. The wide case sums to 538 and 287, and 825 in all.
    const Case cases[] = {
        {"eight-character name then one blank",
         {.name = "EIGHTCHR", .tee = 1, .skill = 1, .condition = 1, .windSpeed = 14, .pin = 2},
         pars,
         "EIGHTCHR MmE2n2 4  4  3  5  4  4  3  4  5  36  4  3  5  4  4  4  3  5  4  36  72"},
        {"empty name then nine blanks",
         {.name = "", .tee = 1, .skill = 1, .condition = 1, .windSpeed = 14, .pin = 2},
         pars,
         "         MmE2n2 4  4  3  5  4  4  3  4  5  36  4  3  5  4  4  4  3  5  4  36  72"},
        {"female beginner from the women's tees in the wet",
         {.name = "ANN",
          .tee = 2,
          .skill = 0,
          .gender = 1,
          .condition = 2,
          .windSpeed = 0,
          .pin = 1},
         pars,
         "ANN      FwB1w1 4  4  3  5  4  4  3  4  5  36  4  3  5  4  4  4  3  5  4  36  72"},
        {"pro tees, dry, wind 10 is band 1",
         {.name = "PRO", .tee = 0, .skill = 1, .condition = 0, .windSpeed = 10, .pin = 9},
         pars,
         "PRO      MpE1d9 4  4  3  5  4  4  3  4  5  36  4  3  5  4  4  4  3  5  4  36  72"},
        {"wind 11 is band 2",
         {.name = "PRO", .tee = 0, .skill = 1, .condition = 0, .windSpeed = 11, .pin = 9},
         pars,
         "PRO      MpE2d9 4  4  3  5  4  4  3  4  5  36  4  3  5  4  4  4  3  5  4  36  72"},
        {"wind 20 is band 2",
         {.name = "PRO", .tee = 0, .skill = 1, .condition = 0, .windSpeed = 20, .pin = 9},
         pars,
         "PRO      MpE2d9 4  4  3  5  4  4  3  4  5  36  4  3  5  4  4  4  3  5  4  36  72"},
        {"wind 21 is band 3",
         {.name = "PRO", .tee = 0, .skill = 1, .condition = 0, .windSpeed = 21, .pin = 9},
         pars,
         "PRO      MpE3d9 4  4  3  5  4  4  3  4  5  36  4  3  5  4  4  4  3  5  4  36  72"},
        {"a hole-1 score of 10 stands right against the pin",
         {.name = "BOB", .tee = 1, .skill = 1, .condition = 1, .windSpeed = 14, .pin = 2},
         {10, 4, 3, 5, 4, 4, 3, 4, 5, 4, 3, 5, 4, 4, 4, 3, 5, 4},
         "BOB      MmE2n210  4  3  5  4  4  3  4  5  42  4  3  5  4  4  4  3  5  4  36  78"},
        {"a two-digit pin moves the rest one column to the right",
         {.name = "BOB", .tee = 1, .skill = 1, .condition = 1, .windSpeed = 14, .pin = 12},
         pars,
         "BOB      MmE2n12 4  4  3  5  4  4  3  4  5  36  4  3  5  4  4  4  3  5  4  36  72"},
        {"codes outside their values write no letter",
         {.name = "ODD",
          .tee = 3,
          .skill = 2,
          .gender = 2,
          .condition = 3,
          .windSpeed = 5,
          .pin = 255},
         pars,
         "ODD      1255 4  4  3  5  4  4  3  4  5  36  4  3  5  4  4  4  3  5  4  36  72"},
        {"a negative condition writes no letter",
         {.name = "NEG", .tee = 1, .skill = 1, .condition = -1, .windSpeed = 5, .pin = 1},
         pars,
         "NEG      MmE11 4  4  3  5  4  4  3  4  5  36  4  3  5  4  4  4  3  5  4  36  72"},
        {"numbers wider than their fields take the room they need",
         {.name = "WIDE", .tee = 1, .skill = 1, .condition = 1, .windSpeed = 5, .pin = 1},
         {255, 255, 3, 5, 4, 4, 3, 4, 5, 4, 3, 5, 4, 4, 4, 3, 5, 255},
         "WIDE     MmE1n1255255  3  5  4  4  3  4  5 538  4  3  5  4  4  4  3  5255 287 825"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lineOf(roundOf(c.tag, c.scores)), c.line) << c.what;
    }
}

// Most rounds take a shorter way to their columns than the rest; the numbers at the edges of
// it, and past them, read as any other.
TEST(RoundsPlayedLine, NumbersAtTheEdgesOfTheCommonRoundReadAsAnyOther) {
    struct Case {
        const char* what;
        HoleScores scores;
        int negativeHole;  // a hole given -5 strokes after the sums were made, or 0
        const char* line;
    };
    const HoleScores pars = sampleHeathPars;
    // The sums follow from the changed hole: 63 instead of 4 on hole 1 turns 36 into 95 and 72
    // into 131. With 56 on every hole the nines are 504 and the total is 1008, whose four digits
    // fill the last field and touch the sum before it.
    const Case cases[] = {
        {"a hole-1 score of 63", withHoles(pars, {{1, 63}}), 0,
         "BOB      MmE2n263  4  3  5  4  4  3  4  5  95  4  3  5  4  4  4  3  5  4  36 131"},
        {"a hole-1 score of 100", withHoles(pars, {{1, 100}}), 0,
         "BOB      MmE2n2100  4  3  5  4  4  3  4  5 132  4  3  5  4  4  4  3  5  4  36 168"},
        {"a score of 64", withHoles(pars, {{2, 64}}), 0,
         "BOB      MmE2n2 4 64  3  5  4  4  3  4  5  96  4  3  5  4  4  4  3  5  4  36 132"},
        {"a total of 990", allHoles(55), 0,
         "BOB      MmE2n255 55 55 55 55 55 55 55 55 495 55 55 55 55 55 55 55 55 55 495 990"},
        {"a total of 1008", allHoles(56), 0,
         "BOB      MmE2n256 56 56 56 56 56 56 56 56 504 56 56 56 56 56 56 56 56 56 5041008"},
        {"a negative score", pars, 3,
         "BOB      MmE2n2 4  4 -5  5  4  4  3  4  5  36  4  3  5  4  4  4  3  5  4  36  72"},
    };
    for (const Case& c : cases) {
        RoundRecord round = roundOf(bobTag(), c.scores);
        if (c.negativeHole != 0) {
            // Scores are given as unsigned bytes, so a negative one can be set only in the
            // finished card. OUT and the total still read 36 and 72 in the expected line, which
            // shows that the line prints the stored sums and does not add up the holes again. The
            // holes of the card are numbered from 1.
            round.card.holes[c.negativeHole] = -5;
        }
        EXPECT_EQ(lineOf(round), c.line) << c.what;
    }
}

// The lines of a large report reach the file whole across the blocks in which the report
// goes to the system.
TEST(RoundsPlayedReport, ALargeReportHoldsEveryLine) {
    ReportsFixtureState state;
    cardbook.filter.allPlayers = true;
    std::string expected;
    for (int k = 0; k < 30000; ++k) {
        // The rounds vary so that a lost, repeated or swapped line is noticed: player, changed
        // hole, its score from 0 to 12 and the pin run in cycles of different lengths. A pin of 10
        // makes its line one character longer, so the lines do not fall at regular offsets and the
        // block edges cut them in different places.
        RoundRecord round =
            roundOf(k % 2 == 0 ? bobTag() : annTag(),
                    withHoles(bobScores, {{1 + k % 18, static_cast<std::uint8_t>(k % 13)}}));
        round.tag.pin = static_cast<std::uint8_t>(k % 11);
        includeRound(round);
        expected += lineOf(round) + "\r\n";
    }
    closeReportFile(cardbook.roundsReportFile);
    const std::string text = state.report(".R");
    // An assertion that ends the test, because the next line subtracts these unsigned sizes. Were
    // the text shorter than expected, the difference would wrap to a huge number and the heading
    // would be taken as the whole text.
    ASSERT_GT(text.size(), expected.size());
    const std::string heading = text.substr(0, text.size() - expected.size());
    EXPECT_EQ(std::count(heading.begin(), heading.end(), '\n'), 10) << "the heading block";
    EXPECT_TRUE(text.ends_with(expected));
}

// The walk writes the line of each round from its record; it is the line of the round that
// decodeRound makes of the record, for records of any bytes: codes outside their values,
// names of 8 characters and names with bytes after their end, wide holes and sums.
TEST(RoundsPlayedLine, TheLineFromARecordIsTheLineOfTheDecodedRound) {
    // The fixed records cover ordinary scores and sums of several widths: all zeros, nines of 999
    // with a total of 1998, and nines of 2295 with a total of 4590. The generated ones follow.
    std::vector<std::array<std::uint8_t, roundRecordSize>> records;
    records.push_back(roundRecordBytes(roundOf(bobTag(), bobScores)));
    records.push_back(roundRecordBytes(roundOf(annTag(), allHoles(255))));
    records.push_back(roundRecordBytes(roundOf(bobTag(), allHoles(111))));  // sums of 999 and 1998
    records.push_back(roundRecordBytes(roundOf(bobTag(), allHoles(0))));
    std::vector<std::array<std::uint8_t, roundRecordSize>> anyBytes = recordsOfAnyBytes(2000, 7);
    for (std::size_t k = 0; k < anyBytes.size(); ++k) {
        auto& record = anyBytes[k];
        if (k % 3 == 0) {
            // The position of the zero moves with k. At position 0 the name is empty, and at a
            // later one the bytes behind it are still present and must not reach the line.
            record[k % playerNameWidth] = 0;  // a name with bytes after its end
        }
        if (k % 5 == 0) {  // the scores of a game
            for (std::size_t h = 0; h < holeCount; ++h) {
                // Brings the scores into the range 0 to 12. Arbitrary bytes would seldom give
                // eighteen small scores at once, so without this step the generated records would
                // hardly test ordinary rounds.
                record[scoresOffset + h] = static_cast<std::uint8_t>(record[scoresOffset + h] % 13);
            }
        }
        records.push_back(record);
    }
    for (const auto& record : records) {
        RoundRecord decoded;
        // The two sides take separate routes to the text: one decodes the record and formats the
        // round, the other formats straight from the bytes. A change to the layout therefore has
        // to be made on both routes.
        decodeRound(record, decoded);
        std::string fromRecord;
        appendRecordedRoundLine(fromRecord, RecordedRound{record});
        // Stops at the first difference, since a fault in one route would otherwise be reported
        // for thousands of records.
        ASSERT_EQ(fromRecord, lineOf(decoded));
    }
}

TEST(RoundsPlayedLine, AppendReusesTheBufferWithoutLeftovers) {
    std::string line = "left over";
    // The caller clears the string; appendRoundsPlayedLine adds at the end and would keep "left
    // over" in front. Clearing instead of making a new string lets one buffer serve for many
    // lines.
    line.clear();
    appendRoundsPlayedLine(line, roundOf(bobTag(), bobScores));
    EXPECT_EQ(line.size(), 80u);
}

}  // namespace

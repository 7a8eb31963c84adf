// The totals report: the hole and nine lines, the Averages section, and the whole file for
// a small archive.
#include "cardbook/reports/totals_report.h"

#include <gtest/gtest.h>

#include <string>

#include "golf/stats/hole_ranking.h"
#include "golf/stats/round_accumulation.h"
#include "tests/support/report_samples.h"

namespace {

// A course of 72 whose hole 12 is a par 3: 4 4 3 5 4 4 3 4 5 / 4 4 3 5 4 4 3 5 4.
constexpr HoleScores meadowPars = {4, 4, 3, 5, 4, 4, 3, 4, 5, 4, 4, 3, 5, 4, 4, 3, 5, 4};

// The tags differ in name, condition and wind speed alone, so the descriptions expected in the
// whole file differ in just those pieces. Direction 400 reads there as NE.
RoundTag conditionsTag(const char* name, std::int8_t condition, std::uint8_t windSpeed) {
    return withBand(RoundTag{.name = name,
                             .month = 7,
                             .day = 4,
                             .year = 1993,
                             .tee = 1,
                             .skill = 1,
                             .condition = condition,
                             .windDirection = 400,
                             .windSpeed = windSpeed,
                             .pin = 2});
}

// Holes are numbered from 1 and scores indexed from 0, hence the minus one. Holes not named stay
// at par: {{12, 1}, {16, 6}} gives 72 - 2 + 3 = 73 strokes.
HoleScores meadowWith(std::initializer_list<std::pair<int, int>> changes) {
    HoleScores scores = meadowPars;
    for (auto [hole, strokes] : changes) {
        scores[static_cast<std::size_t>(hole - 1)] = static_cast<std::uint8_t>(strokes);
    }
    return scores;
}

// Four rounds on the Meadow course, of which each figure below is worked out by hand:
// hole 1 finished 3, 4,
// 4 and 6 (average 4.25, fifth hardest), hole 12 finished 3, 3, 1 and 4 (2.75, easiest),
// a front nine of 149 over 4 rounds, par classes 52/16, 165/40 and 81/16, and totals of
// 75 and 75 dry in light wind, 73 wet in light wind and 75 normal in the 11 to 20 band.
void addFourMeadowRounds(StatsTotals& totals, const HoleCard& pars) {
    // The order of adding matters, since tie lists show the newest round first: AL, BO and DI all
    // finish on 75, and the report lists them as DI, BO, AL.
    addRoundToTotals(
        totals, roundOf(conditionsTag("AL", 0, 5), meadowWith({{1, 3}, {2, 6}, {3, 5}})), pars);
    addRoundToTotals(totals, roundOf(conditionsTag("BO", 0, 10), meadowWith({{10, 6}, {17, 6}})),
                     pars);
    addRoundToTotals(totals, roundOf(conditionsTag("CY", 2, 3), meadowWith({{12, 1}, {16, 6}})),
                     pars);
    addRoundToTotals(totals, roundOf(conditionsTag("DI", 1, 15), meadowWith({{1, 6}, {12, 4}})),
                     pars);
}

struct FourMeadowRounds : ::testing::Test {
    ReportsFixtureState state;
    void SetUp() override {
        // The par card comes first because the rounds and the ranking are both worked out against
        // it, and the reset comes before the rounds, or it would wipe them. The ranking is last,
        // as it needs the finished sums; holeLine then prints the ranks it leaves in the totals.
        cardbook.parCard = cardOf(meadowPars);
        resetTotals(cardbook.totals);
        addFourMeadowRounds(cardbook.totals, cardbook.parCard);
        rankHandicaps(cardbook.totals, cardbook.parCard);
    }
};

TEST_F(FourMeadowRounds, LinesHoldTheFiguresWorkedOutByHand) {
    const StatsTotals& totals = cardbook.totals;
    EXPECT_EQ(holeLine(totals, cardbook.parCard, 1),
              "  1    4   4.25     5                      1     2            1       ");
    // The 1 on this par 3 is two under and counts as an eagle, the two 3s are pars and the 4 is a
    // bogey. The average is 11 / 4 = 2.75.
    EXPECT_EQ(holeLine(totals, cardbook.parCard, 12),
              " 12    3   2.75    18              1             2     1              ");
    // 149 / 4 is exactly 37.25 and is expected as 37.3, so a half goes up; rounding it to the even
    // digit would give 37.2. The par 4s below behave alike: 165 / 40 = 4.125 reads 4.13.
    EXPECT_EQ(
        nineLine("OUT   ", cardbook.parCard.outSum, totals.scoreSums.outSum, totals.roundsCount),
        "OUT   36  37.3");
    EXPECT_EQ(parClassLine(totals), "     Par 3s = 3.25, Par 4s = 4.13, Par 5s = 5.06");
    // The row's total weighs rounds, not cells: (75 + 75 + 73) / 3 = 74.33, where the mean of the
    // cells 75.0 and 73.0 would be 74.0. A cell without rounds has nothing to divide by and shows
    // dashes.
    EXPECT_EQ(windBandLine(totals, 1), "     Wind  0-10 kts |  75.0  |  ----  |  73.0  |  74.3");
    EXPECT_EQ(windBandLine(totals, 2), "     Wind 11-20 kts |  ----  |  75.0  |  ----  |  75.0");
    EXPECT_EQ(windBandLine(totals, 3), "     Wind 21+ kts   |  ----  |  ----  |  ----  |  ----");
    EXPECT_EQ(conditionTotalsLine(totals),
              "              TOTAL |  75.0  |  75.0  |  73.0  |  74.5");
}

TEST_F(FourMeadowRounds, WholeFileReadsByteForByte) {
    // The filter is not an argument of writeTotalsReport, yet it decides the players line, so it
    // has to be set in cardbook before the call.
    cardbook.filter.allPlayers = true;
    writeTotalsReport(theCourse(), cardbook.totals);
    const std::string al = " on 7/4/1993 by AL (M/Mens/Exp., Wind NE @5, Dry, Pin #2)";
    const std::string bo = " on 7/4/1993 by BO (M/Mens/Exp., Wind NE @10, Dry, Pin #2)";
    const std::string cy = " on 7/4/1993 by CY (M/Mens/Exp., Wind NE @3, Wet, Pin #2)";
    const std::string di = " on 7/4/1993 by DI (M/Mens/Exp., Wind NE @15, Normal, Pin #2)";
    // Front nines 39, 36, 36, 38; back nines 36, 39, 37, 37; totals 75, 75, 73, 75.
    // Ranks by excess strokes over 4 rounds: hole 16 +3; holes 2, 3 and 10 +2; holes 1 and
    // 17 +1 (the exchange sort puts 1 before 17); twelve holes at par; hole 12 -1.
    EXPECT_EQ(state.report(".s"),
              crlfLines({
                  "                                  SAMPLE HEATH",
                  "                              Totals for 4 Rounds",
                  "                                for all players",
                  "",
                  "                         Double                            Double Triple",
                  "Hole  Par  Avg  Handicap Eagles Eagles Birdies Pars Bogeys Bogeys Bogeys Others",
                  "----  ---  ---  -------- ------ ------ ------- ---- ------ ------ ------ ------",
                  "",
                  "  1    4   4.25     5                      1     2            1       ",
                  "  2    4   4.50     4                            3            1       ",
                  "  3    3   3.50     2                            3            1       ",
                  "  4    5   5.00    10                            4                    ",
                  "  5    4   4.00    15                            4                    ",
                  "  6    4   4.00    16                            4                    ",
                  "  7    3   3.00     7                            4                    ",
                  "  8    4   4.00     8                            4                    ",
                  "  9    5   5.00     9                            4                    ",
                  "",
                  "OUT   36  37.3",
                  "    Best: 36" + cy,
                  "          36" + bo,
                  "   Worst: 39" + al,
                  "",
                  " 10    4   4.50     3                            3            1       ",
                  " 11    4   4.00    11                            4                    ",
                  " 12    3   2.75    18              1             2     1              ",
                  " 13    5   5.00    12                            4                    ",
                  " 14    4   4.00    13                            4                    ",
                  " 15    4   4.00    14                            4                    ",
                  " 16    3   3.75     1                            3                   1",
                  " 17    5   5.25     6                            3     1              ",
                  " 18    4   4.00    17                            4                    ",
                  "",
                  "IN    36  37.3",
                  "    Best: 36" + al,
                  "   Worst: 39" + bo,
                  "",
                  "",
                  "TOTAL 72  74.5",
                  "    Best: 73" + cy,
                  "   Worst: 75" + di,
                  "          75" + bo,
                  "          75" + al,
                  "",
                  "",
                  "Averages",
                  "--------",
                  "",
                  "     Par 3s = 3.25, Par 4s = 4.13, Par 5s = 5.06",
                  "",
                  "",
                  "                    |  Dry   | Normal |  Wet   | TOTAL",
                  "     ---------------+--------+--------+--------+-------",
                  "     Wind  0-10 kts |  75.0  |  ----  |  73.0  |  74.3",
                  "     Wind 11-20 kts |  ----  |  75.0  |  ----  |  75.0",
                  "     Wind 21+ kts   |  ----  |  ----  |  ----  |  ----",
                  "     ---------------+--------+--------+--------+-------",
                  "              TOTAL |  75.0  |  75.0  |  73.0  |  74.5",
              }));
}

TEST(TotalsTitleLine, RoundHasAnSOnlyForMoreThanOne) {
    EXPECT_EQ(totalsTitleLine(1), "Totals for 1 Round");
    EXPECT_EQ(totalsTitleLine(2), "Totals for 2 Rounds");
    // This count lies above the signed 32-bit range, so it reads right only if it stays unsigned
    // on its way into the text.
    EXPECT_EQ(totalsTitleLine(4000000000u), "Totals for 4000000000 Rounds");
}

TEST(HoleLine, EmptyCountsLeaveBlankFieldsAndOnlyOthersIsLeftOut) {
    StatsTotals totals;
    totals.roundsCount = 1;
    totals.scoreSums.holes[7] = 3;
    totals.handicapRank[7] = 12;
    const HoleCard pars = cardOf(meadowPars);
    const std::string line = holeLine(totals, pars, 7);
    // The first 21 characters hold hole, par, average and rank. The 49 blanks are the seven count
    // fields from double eagles to triple bogeys, which keep their width when empty.
    EXPECT_EQ(line, "  7    3   3.00    12" + std::string(49, ' '));
    EXPECT_EQ(line.size(), 70u);

    // The last field is seven wide and appears only with a count, which takes the line from 70 to
    // 77 characters.
    totals.others[7] = 1;
    EXPECT_EQ(holeLine(totals, pars, 7),
              "  7    3   3.00    12" + std::string(49, ' ') + "      1");
}

TEST(HoleLine, WideNumbersPushTheRestToTheRight) {
    StatsTotals totals;
    totals.roundsCount = 1000000;
    totals.scoreSums.holes[18] = 1234567890;  // an average of 1234.57
    totals.handicapRank[18] = 1;
    // Nine digits in a field of eight push the rest one column to the right; the 41 blanks after
    // them are the other six fields at their usual width. The average, seven characters long, just
    // fills its field and so touches the par.
    totals.doubleEagles[18] = 123456789;
    totals.others[18] = 876543211;
    EXPECT_EQ(holeLine(totals, cardOf(meadowPars), 18),
              " 18    41234.57     1123456789" + std::string(41, ' ') + "876543211");
}

TEST(WindBandLine, AWideCellPushesTheRestOfTheLine) {
    StatsTotals totals;
    // A cell holds a sum and a count, indexed by condition and then by band. The row's total is
    // (151 + 149) / 2 = 150.0 although roundsCount is still zero, so it comes from the cells
    // themselves.
    totals.windConditionTotals[0][3] = {151, 1};
    totals.windConditionTotals[2][3] = {149, 1};
    EXPECT_EQ(windBandLine(totals, 3), "     Wind 21+ kts   |  151.0  |  ----  |  149.0  |  150.0");
}

TEST(ConditionTotalsLine, OverallAverageComesFromTheRoundTotals) {
    StatsTotals totals;
    totals.roundsCount = 3;
    totals.scoreSums.total = 4000000000u;  // above the 32-bit signed range
    EXPECT_EQ(conditionTotalsLine(totals),
              "              TOTAL |  ----  |  ----  |  ----  |  1333333333.3");
}

TEST(TotalsReport, OneRoundForFourNamedPlayers) {
    ReportsFixtureState state;
    cardbook.filter = PlayerFilter{false, {"BOB", "ANN", "SUE", "JOE"}};
    resetTotals(cardbook.totals);
    addRoundToTotals(cardbook.totals, roundOf(bobTag(), sampleHeathPars), cardbook.parCard);
    writeTotalsReport(theCourse(), cardbook.totals);
    const std::string text = state.report(".s");
    // Keeps the text up to and including the first empty line, so the comparison covers the three
    // heading lines and no hole line. The players line has 25 characters and is centred behind 27
    // blanks.
    EXPECT_EQ(text.substr(0, text.find("\r\n\r\n") + 4),
              crlfLines({"                                  SAMPLE HEATH",
                         "                               Totals for 1 Round",
                         "                           for BOB & ANN & SUE & JOE", ""}));
}

}  // namespace

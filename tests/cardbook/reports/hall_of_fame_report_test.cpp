// The Hall of Fame report: the sections of the clubs that have members, in their order,
// and the closing sentence when no club has any.
#include "cardbook/reports/hall_of_fame_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "golf/stats/round_accumulation.h"
#include "tests/support/report_samples.h"
#include "tests/support/round_lists.h"

namespace {

// What follows the number in a member's line; the leading space belongs to it, so tests join it
// directly to a prefix such as "#7". It must agree field for field with bobTag.
const std::string bob = " on 7/4/1993 by BOB (M/Mens/Exp., Wind NE @14, Normal, Pin #2)";
const std::string ann = " on 8/1/1993 by ANN (F/Womens/Beg., Wind S @6, Dry, Pin #3)";

// Lines are centred in 80 columns with the odd space dropped: the 25-character title gets (80 -
// 25) / 2 = 27 spaces, and the 15-character line below it gets 32.
const std::string emptyHallAllPlayers = crlfLines({
    "                           SAMPLE HEATH Hall of Fame",
    "                                for all players",
    "",
    "",
    "              The Hall of Fame is still awaiting its first member!",
});

TEST(HallOfFame, SampleWithThreeClubsReadsByteForByte) {
    // Declared before any change to cardbook, because it sets up the program-wide state and the
    // scratch directory that the report is written to.
    ReportsFixtureState state;
    cardbook.filter.allPlayers = true;
    StatsTotals& totals = cardbook.totals;
    // Entries are pushed straight into the club lists, so the numbers need not come from a round
    // that was really played. The test covers the writing of the report, not the choice of
    // members.
    pushListed(totals, totals.holeInOneClub, 7, bobTag());
    // The back nine is pushed before the front nine, but the report prints the front first: the
    // order comes from the report, not from the pushes. Both lists share one heading, and the
    // missing space in "Front 9:27" beside "Back 9: 26" is part of the expected bytes.
    pushListed(totals, totals.dreamNineBack, 26, bobTag());
    pushListed(totals, totals.dreamNineFront, 27, annTag());
    pushListed(totals, totals.feathersClub, 7, bobTag());
    writeHallOfFame(theCourse(), cardbook.totals);

    EXPECT_EQ(state.report(".H"),
              crlfLines({
                  "                           SAMPLE HEATH Hall of Fame",
                  "                                for all players",
                  "",
                  "",
                  "                       * * *  The Hole-in-One Club  * * *",
                  "     #7" + bob,
                  "",
                  "                       !+!+!  The Dream Nine Club  !+!+!",
                  "     Front 9:27" + ann,
                  "     Back 9: 26" + bob,
                  "",
                  "                    *+*+*  The Feathers-a-Flyin' Club  *+*+*",
                  "                     (at least 6 consecutive sub-par holes)",
                  "     7" + bob,
                  "",
              }));
}

TEST(HallOfFame, EveryClubInItsOrderWithItsPrefix) {
    ReportsFixtureState state;
    // The second line is built from the names in the filter, joined by " & ". SUE and JOE appear
    // there although neither has an entry in a club.
    cardbook.filter = PlayerFilter{false, {"BOB", "ANN", "SUE", "JOE"}};
    StatsTotals& totals = cardbook.totals;
    pushListed(totals, totals.holeInOneClub, 3, annTag());
    pushListed(totals, totals.holeInOneClub, 12, bobTag());  // the newest entry comes first
    // This club prints its number with a "#", as the Hole-in-One Club does; the other lists print
    // it bare or behind a nine's name.
    pushListed(totals, totals.doubleEagleClub, 12, bobTag());
    pushListed(totals, totals.threeEaglesClub, 62, bobTag());
    pushListed(totals, totals.noBogeysClub, 70, annTag());
    // With the front list empty, the Dream Nine heading still appears, followed by the back line
    // alone.
    pushListed(totals, totals.dreamNineBack, 26, bobTag());
    pushListed(totals, totals.sub60Club, 59, bobTag());
    pushListed(totals, totals.feathersClub, 18, bobTag());
    writeHallOfFame(theCourse(), cardbook.totals);

    EXPECT_EQ(state.report(".H"),
              crlfLines({
                  "                           SAMPLE HEATH Hall of Fame",
                  "                           for BOB & ANN & SUE & JOE",
                  "",
                  "",
                  "                       * * *  The Hole-in-One Club  * * *",
                  "     #12" + bob,
                  "     #3" + ann,
                  "",
                  "                      !*!*!  The Double Eagle Club  !*!*!",
                  "     #12" + bob,
                  "",
                  "                      !!!!!  The Three Eagles Club  !!!!!",
                  "     62" + bob,
                  "",
                  "                        ! ! !  The No Bogeys Club  ! ! !",
                  "     70" + ann,
                  "",
                  "                       !+!+!  The Dream Nine Club  !+!+!",
                  "     Back 9: 26" + bob,
                  "",
                  "                         + + +  The Sub-60 Club  + + +",
                  "     59" + bob,
                  "",
                  "                    *+*+*  The Feathers-a-Flyin' Club  *+*+*",
                  "                     (at least 6 consecutive sub-par holes)",
                  "     18" + bob,
                  "",
              }));
}

TEST(HallOfFame, WithoutMembersSaysSoAndReplacesAnEarlierReport) {
    ReportsFixtureState state;
    // The old report is far longer than the new one, so writing over it without truncating would
    // leave a tail of x's and fail the exact comparison.
    writeWholeFile(state.dir.path / "heath.H", std::string(5000, 'x'));
    cardbook.filter.allPlayers = true;
    writeHallOfFame(theCourse(), cardbook.totals);
    EXPECT_EQ(state.report(".H"), emptyHallAllPlayers);
}

TEST(HallOfFame, RoundsThatMakeNoClubLeaveItEmpty) {
    ReportsFixtureState state;
    cardbook.filter.allPlayers = true;
    resetTotals(cardbook.totals);
    // This round goes through the real accumulation instead of pushListed. Its nines are 37 and
    // 36, 73 in all, and its lowest hole is a 3, so there is no hole-in-one and no total below 60.
    const HoleScores bogeyRound = {5, 4, 3, 5, 4, 4, 3, 4, 5, 4, 3, 5, 4, 4, 4, 3, 5, 4};
    addRoundToTotals(cardbook.totals, roundOf(bobTag(), bogeyRound), cardbook.parCard);
    writeHallOfFame(theCourse(), cardbook.totals);
    EXPECT_EQ(state.report(".H"), emptyHallAllPlayers);
}

// A Hall of Fame whose only member is in one club shows that club's section and no
// closing sentence, whichever club it is.
TEST(HallOfFame, OnlyMemberInAnyOneClubShowsItsSectionAndNoClosingSentence) {
    // The list is a pointer to a member of StatsTotals, so one loop can fill a different club in
    // each case. The section holds the heading and entry lines without the blank line that ends
    // it.
    struct ClubCase {
        const char* club;
        RoundList StatsTotals::*list;
        std::vector<std::string> section;
    };
    // Each case uses the number 7, so the entries differ only in their prefix. The two Dream Nine
    // lists have a case each, because either one alone must bring up the shared heading and hold
    // back the closing sentence.
    const ClubCase cases[] = {
        {"Hole-in-One",
         &StatsTotals::holeInOneClub,
         {"                       * * *  The Hole-in-One Club  * * *", "     #7" + bob}},
        {"Double Eagle",
         &StatsTotals::doubleEagleClub,
         {"                      !*!*!  The Double Eagle Club  !*!*!", "     #7" + bob}},
        {"Three Eagles",
         &StatsTotals::threeEaglesClub,
         {"                      !!!!!  The Three Eagles Club  !!!!!", "     7" + bob}},
        {"No Bogeys",
         &StatsTotals::noBogeysClub,
         {"                        ! ! !  The No Bogeys Club  ! ! !", "     7" + bob}},
        {"Dream Nine, front",
         &StatsTotals::dreamNineFront,
         {"                       !+!+!  The Dream Nine Club  !+!+!", "     Front 9:7" + bob}},
        {"Dream Nine, back",
         &StatsTotals::dreamNineBack,
         {"                       !+!+!  The Dream Nine Club  !+!+!", "     Back 9: 7" + bob}},
        {"Sub-60",
         &StatsTotals::sub60Club,
         {"                         + + +  The Sub-60 Club  + + +", "     7" + bob}},
        {"Feathers-a-Flyin'",
         &StatsTotals::feathersClub,
         {"                    *+*+*  The Feathers-a-Flyin' Club  *+*+*",
          "                     (at least 6 consecutive sub-par holes)", "     7" + bob}},
    };
    for (const ClubCase& c : cases) {
        SCOPED_TRACE(c.club);
        // Made anew in each pass, so the member pushed for one club is gone before the next is
        // tried; a leftover would add a second section.
        ReportsFixtureState state;
        cardbook.filter.allPlayers = true;
        // The member selections bind tighter than .*, so this reads as cardbook.totals.*(c.list),
        // the list that the case names.
        pushListed(cardbook.totals, cardbook.totals.*c.list, 7, bobTag());
        writeHallOfFame(theCourse(), cardbook.totals);

        std::vector<std::string> lines = {
            "                           SAMPLE HEATH Hall of Fame",
            "                                for all players",
            "",
            "",
        };
        lines.insert(lines.end(), c.section.begin(), c.section.end());
        // The blank line ends the section and is also the last line of the report, so a closing
        // sentence after it would fail the comparison.
        lines.push_back("");
        EXPECT_EQ(state.report(".H"), crlfLines(lines));
    }
}

TEST(HallOfFame, LongCourseTitleIsCutBeforeCentring) {
    EXPECT_EQ(hallOfFameTitle("SAMPLE HEATH"), "SAMPLE HEATH Hall of Fame");
    // The title is cut to 80 characters: 75 from the course and the first 5 of " Hall of Fame",
    // which are " Hall". Cutting first keeps the room left for centring from going below zero.
    EXPECT_EQ(hallOfFameTitle(std::string(75, 'T')), std::string(75, 'T') + " Hall");
}

}  // namespace

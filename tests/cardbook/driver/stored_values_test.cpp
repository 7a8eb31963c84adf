// The whole run over stored values that no import writes but a damaged or foreign records
// file may hold: codes outside their lists, wind directions past the compass table, pars
// outside 3 to 5. Each must reach every report without indexing outside a table (the
// sanitizer build checks the indexing) and without stopping the run; a code outside its
// list writes nothing, a direction past the table is written as "?".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cardbook/driver/cardbook_state.h"
#include "cardbook/driver/run_sequence.h"
#include "tests/support/game_files.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_platform.h"

namespace {

struct StoredValuesRun : ::testing::Test {
    ScratchDir dir;

    StoredValuesRun() {
        resetCardbookState();
        resetTestPlatform();
        cardbook.courseName = "HILL";
    }

    // Runs the sequence over a records file of these rounds with every player included;
    // returns the stop's code, or 0 when the run ended normally.
    int runOver(const HoleScores& pars, const std::vector<StoredRound>& rounds) {
        writeWholeFile("HILL.REC", recordsFileBytes("Hill Downs", pars, rounds));
        typeKeys("y");
        try {
            runSequence();
        } catch (const ProgramStopped& stopped) {
            return stopped.code;
        }
        return 0;
    }
};

struct StoredValueCase {
    const char* field;
    StoredRound round;
    std::string description;  // of the round, as the totals report's tie lists show it
};

const std::string normalTail = "Wind W @5, Normal, Pin #1)";

const StoredValueCase storedValueCases[] = {
    {"condition just past the list", StoredRound{.condition = 3},
     " on 7/4/1993 by JOE (M/Mens/Exp., Wind W @5, Pin #1)"},
    {"condition 255, which reads as -1", StoredRound{.condition = 255},
     " on 7/4/1993 by JOE (M/Mens/Exp., Wind W @5, Pin #1)"},
    {"tee just past the list", StoredRound{.tee = 3}, " on 7/4/1993 by JOE (M/Exp., " + normalTail},
    {"tee 255", StoredRound{.tee = 255}, " on 7/4/1993 by JOE (M/Exp., " + normalTail},
    {"gender 2, from the packed byte 4", StoredRound{.gender = 2},
     " on 7/4/1993 by JOEMens/Exp., " + normalTail},
    {"gender 127, the largest the packed byte holds", StoredRound{.gender = 127},
     " on 7/4/1993 by JOEMens/Exp., " + normalTail},
    {"last direction of the compass table", StoredRound{.windDirection = 636},
     " on 7/4/1993 by JOE (M/Mens/Exp., " + normalTail},
    {"first direction past the compass table", StoredRound{.windDirection = 637},
     " on 7/4/1993 by JOE (M/Mens/Exp., Wind ? @5, Normal, Pin #1)"},
    {"largest direction", StoredRound{.windDirection = 65535},
     " on 7/4/1993 by JOE (M/Mens/Exp., Wind ? @5, Normal, Pin #1)"},
    {"largest wind speed", StoredRound{.windSpeed = 255},
     " on 7/4/1993 by JOE (M/Mens/Exp., Wind W @255, Normal, Pin #1)"},
    {"month and day outside the calendar", StoredRound{.month = 0, .day = 255},
     " on 0/255/1993 by JOE (M/Mens/Exp., " + normalTail},
};

}  // namespace

TEST_F(StoredValuesRun, ValueOutsideItsListReachesEveryReportAndWritesNothingForItself) {
    for (const StoredValueCase& c : storedValueCases) {
        SCOPED_TRACE(c.field);
        resetCardbookState();
        resetTestPlatform();
        cardbook.courseName = "HILL";

        EXPECT_EQ(runOver(standardPars(), {c.round}), 0) << testConsole.output;

        std::string totals = readWholeText("HILL.s");
        EXPECT_NE(totals.find(c.description + "\r\n"), std::string::npos) << totals;
        EXPECT_NE(readWholeText("HILL.R").find("JOE"), std::string::npos);
        EXPECT_TRUE(std::filesystem::exists("HILL.H"));
    }
}

// Pars of 0 to 2 and above 5 take no par-class cell, and a score far from its par counts
// among the others; the reports are written all the same.
TEST_F(StoredValuesRun, ParsOutsideThreeToFiveAreReportedWithoutAParClass) {
    const HoleScores oddPars = {0, 1, 2, 6, 7, 255, 3, 4, 5, 0, 9, 4, 4, 4, 4, 4, 4, 4};
    StoredRound extreme;
    extreme.scores = allHoles(255);
    StoredRound zero;
    zero.scores = allHoles(0);

    EXPECT_EQ(runOver(oddPars, {extreme, zero}), 0) << testConsole.output;

    EXPECT_EQ(cardbook.totals.parClassTotals[3].count, 2);
    EXPECT_EQ(cardbook.totals.parClassTotals[4].count, 2 * 8);
    EXPECT_EQ(cardbook.totals.parClassTotals[5].count, 2);
    EXPECT_NE(readWholeText("HILL.s").find("Totals for 2 Rounds"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists("HILL.H"));
}

// The walk over a records file of many blocks, whose lines and statistics threads make
// beside the program: the three reports are those of the same rounds decoded, reported and
// added one by one, for every player and for a few, and whatever block a round falls in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cardbook/driver/cardbook_state.h"
#include "cardbook/driver/run_sequence.h"
#include "cardbook/reports/hall_of_fame_report.h"
#include "cardbook/reports/rounds_played_report.h"
#include "cardbook/reports/text_blocks.h"
#include "cardbook/reports/totals_report.h"
#include "golf/stats/round_accumulation.h"
#include "tests/support/game_files.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_platform.h"

namespace {

// Rounds a few strokes either side of par, whose totals and nines tie now and then, with
// a club round here and there; LATE plays only from the third block on.
std::vector<StoredRound> manyRounds(std::size_t count) {
    std::vector<StoredRound> rounds;
    std::uint32_t seed = 11;
    auto next = [&seed](std::uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    const HoleScores pars = standardPars();
    for (std::size_t k = 0; k < count; ++k) {
        StoredRound round;
        round.name =
            k >= 2 * recordsBlockRounds + 100 && k % 5 == 0 ? "LATE" : "P" + std::to_string(k % 6);
        round.month = static_cast<std::uint8_t>(1 + next(12));
        round.day = static_cast<std::uint8_t>(1 + next(28));
        round.year = static_cast<std::uint16_t>(1991 + k / 500);
        round.condition = static_cast<std::uint8_t>(next(3));
        round.windSpeed = static_cast<std::uint8_t>(next(30));
        for (std::size_t h = 0; h < round.scores.size(); ++h) {
            round.scores[h] = static_cast<std::uint8_t>(pars[h] - 1 + next(3));
        }
        if (next(200) == 0) {
            round.scores[2] = 1;
        }
        rounds.push_back(round);
    }
    return rounds;
}

// The reports of the run over HILL.REC, as the run sequence writes them.
std::vector<std::string> walkedReports(const std::string& keys) {
    resetCardbookState();
    resetTestPlatform();
    cardbook.courseName = "HILL";
    typeKeys(keys);
    runSequence();
    return {readWholeText("HILL.R"), readWholeText("HILL.H"), readWholeText("HILL.s")};
}

// The same reports, each round decoded, written to the rounds report and added to the
// statistics one by one.
std::vector<std::string> reportsOneByOne(const std::string& title, const HoleScores& pars,
                                         const std::vector<StoredRound>& rounds,
                                         const PlayerFilter& filter) {
    const std::string name = "ONEBYONE";
    const HoleCard parCard = [&] {
        HoleCard card;
        for (int h = 1; h <= holeCount; ++h) {
            card.holes[h] = pars[static_cast<std::size_t>(h - 1)];
            (h <= frontNineHoles ? card.outSum : card.inSum) +=
                pars[static_cast<std::size_t>(h - 1)];
        }
        card.total = card.outSum + card.inSum;
        return card;
    }();
    const ReportCourse course{name, title, parCard, filter};
    StatsTotals totals;
    resetTotals(totals);
    ReportFile roundsReport;
    bool first = true;
    for (const StoredRound& stored : rounds) {
        const Bytes bytes = storedRoundBytes(stored);
        RoundRecord round;
        decodeRound(std::span<const std::uint8_t, roundRecordSize>(bytes.data(), roundRecordSize),
                    round);
        bool included = filter.allPlayers;
        for (const std::string& player : filter.names) {
            included = included || round.tag.name == player;
        }
        if (!included) {
            continue;
        }
        writeRoundsPlayedLine(course, roundsReport, first, round);
        first = false;
        addRoundToTotals(totals, round, parCard);
    }
    writeHallOfFame(course, totals);
    closeReportFile(roundsReport);
    writeTotalsReport(course, totals);
    return {readWholeText(name + ".R"), readWholeText(name + ".H"), readWholeText(name + ".s")};
}

}  // namespace

TEST(RecordsWalk, ReportsOfManyBlocksAreThoseOfTheRoundsOneByOne) {
    ScratchDir dir;
    const HoleScores pars = standardPars();
    const std::vector<StoredRound> rounds = manyRounds(3 * recordsBlockRounds + 123);
    writeWholeFile("HILL.REC", recordsFileBytes("Hill Downs", pars, rounds));
    struct Case {
        const char* what;
        std::string keys;
        PlayerFilter filter;
    };
    const Case cases[] = {
        {"all players", "y", PlayerFilter{true, {}}},
        {"players of whom the first plays from the third block on", "nLATE\rP3\r\r",
         PlayerFilter{false, {"LATE", "P3", "", ""}}},
        {"a player who plays only from the third block on", "nLATE\r\r",
         PlayerFilter{false, {"LATE", "", "", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> walked = walkedReports(c.keys);
        const std::vector<std::string> expected =
            reportsOneByOne("Hill Downs", pars, rounds, c.filter);
        for (std::size_t k = 0; k < walked.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(walked[k].size(), expected[k].size());
            EXPECT_TRUE(walked[k] == expected[k]);
        }
    }
}

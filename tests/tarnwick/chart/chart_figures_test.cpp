// Gathering the figures of the chart page: which players are charted, the date filter,
// rounds off the calendar, when the scoring chart turns to months, the round lists that
// must not grow, and the split of CARDBOOK's "others" into the page's score classes.
#include "tarnwick/chart/chart_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "tarnwick/chart/score_classes_chart.h"
#include "tests/support/chart_samples.h"
#include "tests/support/game_files.h"
#include "tests/support/round_lists.h"

namespace {

std::vector<StoredRound> roundsOf(const std::vector<std::string>& names) {
    std::vector<StoredRound> rounds;
    rounds.reserve(names.size());
    for (const std::string& name : names) {
        rounds.push_back(storedRoundOf(name));
    }
    return rounds;
}

Bytes archiveOf(const std::vector<StoredRound>& rounds) {
    return recordsFileBytes("Hill Downs", standardPars(), rounds);
}

std::vector<std::string> namesOf(const std::vector<const PlayerFigures*>& players) {
    std::vector<std::string> names;
    names.reserve(players.size());
    for (const PlayerFigures* player : players) {
        names.push_back(player->name + "=" + std::to_string(player->totals.roundsCount));
    }
    return names;
}

TEST(ChartFigures, TheSixPlayersWithMostRoundsAreChartedTheEarlierFirstOnEqualCounts) {
    ChartFigures figures = figuresOf(
        archiveOf(roundsOf({"ANN", "BOB", "CY", "DOT", "BOB", "EVE", "ANN", "BOB", "CY", "EVE",
                            "BOB", "ANN", "CY", "EVE", "BOB", "FAY", "GUS", "FAY", "HAL"})));
    EXPECT_EQ(namesOf(chartedPlayers(figures)),
              (std::vector<std::string>{"BOB=5", "ANN=3", "CY=3", "EVE=3", "FAY=2", "DOT=1"}));
    ASSERT_EQ(otherPlayers(figures).size(), 2u);
    EXPECT_EQ(otherPlayers(figures)[0].name, "GUS");
    EXPECT_EQ(otherPlayers(figures)[1].name, "HAL");
    EXPECT_EQ(otherPlayers(figures)[0].rounds, 1u);
    EXPECT_EQ(figures.chartedRounds, 17u);
    EXPECT_EQ(figures.archiveRounds, 19u);
}

// Without players named, the first pass gathers the figures of the first eight players it
// meets; a ninth, wherever it comes, hands their counts to the count of every name. Either
// way the page charts the six with most rounds, with the figures and the head to head of
// a page that names them, and lists the others.
TEST(ChartFigures, TheFirstPassChartsThePlayersAsThePageThatNamesThemWhereverANinthComes) {
    const std::vector<std::string> golfers = {"ANN", "bob", "CY",  "DOT",
                                              "EVE", "FAY", "GUS", "HAL"};
    std::vector<StoredRound> eight;
    std::mt19937 random(5);
    for (int i = 0; i < 400; ++i) {
        // The first three play most, HAL once; BOB is also stored as "bob".
        const std::size_t golfer = i == 5 ? golfers.size() - 1 : random() % 10 % 7;
        std::string name = golfers[golfer];
        if (name == "bob" && i % 3 == 0) {
            name = "BOB";
        }
        // Three rounds a day.
        StoredRound round = storedRoundOf(name, static_cast<std::uint16_t>(1993 + i / 360),
                                          static_cast<std::uint8_t>(i / 30 % 12 + 1),
                                          static_cast<std::uint8_t>(i / 3 % 10 + 1));
        eight.push_back(withStrokes(round, {{1, static_cast<std::uint8_t>(3 + i % 5)},
                                            {7, static_cast<std::uint8_t>(2 + i * 7 % 6)}}));
    }
    struct Case {
        const char* what;
        std::ptrdiff_t ninthAt;  // -1: no ninth player
    };
    for (const Case& c : {Case{"eight players", -1}, Case{"a ninth first", 0},
                          Case{"a ninth in the middle", 200}, Case{"a ninth last", 400}}) {
        SCOPED_TRACE(c.what);
        std::vector<StoredRound> rounds = eight;
        if (c.ninthAt >= 0) {
            rounds.insert(rounds.begin() + c.ninthAt, storedRoundOf("IVY", 1994, 3, 3));
        }
        const ChartFigures unnamed = figuresOf(archiveOf(rounds));
        std::vector<std::string> charted;
        for (const PlayerFigures* player : chartedPlayers(unnamed)) {
            charted.push_back(player->name);
        }
        ASSERT_EQ(charted.size(), defaultChartedPlayers);
        const ChartFigures named =
            figuresOf(archiveOf(rounds), {namedPlayers(charted), std::nullopt});
        EXPECT_EQ(namesOf(chartedPlayers(unnamed)), namesOf(chartedPlayers(named)));
        for (std::size_t i = 0; i < charted.size(); ++i) {
            const PlayerFigures& player = unnamed.players[i];
            const PlayerFigures& same = named.players[i];
            EXPECT_EQ(player.summary.totalSum, same.summary.totalSum);
            EXPECT_EQ(player.indexMonths, same.indexMonths);
            EXPECT_EQ(player.colour, same.colour);
            for (std::size_t k = i + 1; k < charted.size(); ++k) {
                const HeadToHead a = headToHead(unnamed.sharedDays, i, k);
                const HeadToHead b = headToHead(named.sharedDays, i, k);
                EXPECT_EQ(std::tie(a.days, a.wins, a.ties, a.netDays, a.netWins, a.netTies),
                          std::tie(b.days, b.wins, b.ties, b.netDays, b.netWins, b.netTies));
                EXPECT_GT(a.days, 0u);
            }
        }
        std::vector<std::string> others;
        for (const PlayerRounds& other : otherPlayers(unnamed)) {
            others.push_back(other.name + "=" + std::to_string(other.rounds));
        }
        // HAL and IVY of one round each, the earlier first.
        const std::vector<std::string> last = c.ninthAt < 0 ? std::vector<std::string>{"HAL=1"}
                                              : c.ninthAt == 0
                                                  ? std::vector<std::string>{"IVY=1", "HAL=1"}
                                                  : std::vector<std::string>{"HAL=1", "IVY=1"};
        ASSERT_EQ(others.size(), c.ninthAt >= 0 ? 3u : 2u);
        EXPECT_TRUE(std::equal(last.begin(), last.end(),
                               others.end() - static_cast<std::ptrdiff_t>(last.size())));
    }
}

TEST(ChartFigures, EveryNameIsCountedButOnlyTheChartedPlayersFiguresAreGathered) {
    // A long club list, or a damaged archive full of names, costs a count per name.
    std::vector<std::string> names;
    names.reserve(305);
    for (int i = 0; i < 300; ++i) {
        names.push_back("P" + std::to_string(i));
    }
    names.insert(names.end(), {"P7", "P7", "p9", "P9", "P8"});
    ChartFigures figures = figuresOf(archiveOf(roundsOf(names)));
    EXPECT_EQ(figures.players.size(), defaultChartedPlayers);
    EXPECT_EQ(namesOf(chartedPlayers(figures)),
              (std::vector<std::string>{"P7=3", "P9=3", "P8=2", "P0=1", "P1=1", "P2=1"}));
    EXPECT_EQ(otherPlayers(figures).size(), 294u);
    EXPECT_EQ(figures.archiveRounds, 305u);
}

TEST(ChartFigures, NamedPlayersAreFoundWhateverTheirLetterCaseAndKeepTheirOrder) {
    ChartFigures figures = figuresOf(archiveOf(roundsOf({"ALICE", "Ben", "CORA", "BEN", "ALICE"})),
                                     {namedPlayers({"ben", "Alice", "BEN"}), std::nullopt});
    // The name as the archive first stores it; both spellings of BEN are his rounds.
    EXPECT_EQ(namesOf(chartedPlayers(figures)), (std::vector<std::string>{"Ben=2", "ALICE=2"}));
    EXPECT_TRUE(otherPlayers(figures).empty());
    EXPECT_EQ(figures.chartedRounds, 4u);
}

TEST(ChartFigures, ANamedPlayerWithoutRoundsIsKeptWithNone) {
    ChartFigures figures =
        figuresOf(archiveOf(roundsOf({"ALICE"})), {namedPlayers({"ZED", "ALICE"}), std::nullopt});
    EXPECT_EQ(namesOf(chartedPlayers(figures)), (std::vector<std::string>{"ZED=0", "ALICE=1"}));
}

TEST(ChartFigures, RoundsBeforeTheSinceDateAreLeftOutOfEveryFigure) {
    ChartFigures figures =
        figuresOf(archiveOf({storedRoundOf("ANN", 1992, 12, 31), storedRoundOf("ANN", 1993, 7, 3),
                             storedRoundOf("ANN", 1993, 7, 4), storedRoundOf("ANN", 1994, 1, 2)}),
                  {{}, RoundDate{1993, 7, 4}});
    EXPECT_EQ(figures.chartedRounds, 2u);
    EXPECT_EQ(dateInWords(figures.firstDate), "4 July 1993");
    EXPECT_EQ(dateInWords(figures.lastDate), "2 January 1994");
    EXPECT_EQ(chartedPlayers(figures)[0]->months.size(), 2u);
}

TEST(ChartFigures, RoundsOffTheCalendarCountInTheTotalsButAreNotPlacedInTime) {
    ChartFigures figures =
        figuresOf(archiveOf({storedRoundOf("ANN", 1993, 13, 4), storedRoundOf("ANN", 1993, 7, 0),
                             storedRoundOf("ANN", 1993, 8, 1)}));
    const PlayerFigures& ann = *chartedPlayers(figures)[0];
    EXPECT_EQ(ann.totals.roundsCount, 3u);
    EXPECT_EQ(ann.undatedRounds, 2u);
    EXPECT_EQ(figures.undatedRounds, 2u);
    EXPECT_EQ(ann.points.size(), 1u);
    EXPECT_EQ(ann.months.size(), 1u);
    EXPECT_TRUE(figures.anyDated);
    EXPECT_EQ(dateInWords(figures.firstDate), "1 August 1993");
    EXPECT_EQ(dateInWords(figures.lastDate), "1 August 1993");
}

TEST(ChartFigures, WithoutACalendarDateNothingIsPlacedInTime) {
    ChartFigures figures = figuresOf(archiveOf({storedRoundOf("ANN", 1993, 0, 4)}));
    EXPECT_FALSE(figures.anyDated);
    EXPECT_EQ(figures.chartedRounds, 1u);
}

TEST(ChartFigures, TheScoringChartTurnsToMonthsAboveTheLimitOfSingleRounds) {
    struct Case {
        std::size_t firstPlayerRounds;
        std::size_t secondPlayerRounds;
        bool monthly;
    };
    const Case cases[] = {
        {singleRoundLimit, 0, false},
        {singleRoundLimit + 1, 0, true},
        {singleRoundLimit / 2, singleRoundLimit / 2, false},
        {singleRoundLimit / 2 + 1, singleRoundLimit / 2, true},
    };
    for (const Case& c : cases) {
        std::vector<StoredRound> rounds(c.firstPlayerRounds, storedRoundOf("ANN"));
        rounds.insert(rounds.end(), c.secondPlayerRounds, storedRoundOf("BOB"));
        ChartFigures figures = figuresOf(archiveOf(rounds));
        EXPECT_EQ(figures.monthly, c.monthly)
            << c.firstPlayerRounds << " + " << c.secondPlayerRounds;
    }
}

TEST(ChartFigures, RoundListsKeepOnlyTheirNewestEntrySoThatTheyDoNotGrowWithTheArchive) {
    StoredRound aceRound = storedRoundOf("ANN");
    aceRound.scores[2] = 1;  // a hole in one on the par-3 3rd
    ChartFigures figures = figuresOf(archiveOf(std::vector<StoredRound>(50, aceRound)));
    const StatsTotals& totals = chartedPlayers(figures)[0]->totals;
    EXPECT_EQ(totals.roundsCount, 50u);
    EXPECT_TRUE(totals.holeInOneClub.entries.empty());
    EXPECT_TRUE(totals.noBogeysClub.entries.empty());
    for (const RoundList* tie : {&totals.bestOut, &totals.worstOut, &totals.bestIn, &totals.worstIn,
                                 &totals.bestTotal, &totals.worstTotal}) {
        EXPECT_EQ(tie->entries.size(), 1u);
    }
    EXPECT_EQ(totals.bestTotal.entries.back().value, 70);
    EXPECT_EQ(totals.worstTotal.entries.back().value, 70);
    // Nor do the rounds the lists stand for, beyond a few: here one round, which all six
    // newest entries share.
    ChartFigures many = figuresOf(archiveOf(std::vector<StoredRound>(500, aceRound)));
    EXPECT_LE(chartedPlayers(many)[0]->totals.listedRounds.tags.size(), 64u);
    StoredRound worse = storedRoundOf("ANN");
    worse.scores[0] = 9;
    std::vector<StoredRound> rounds(64, aceRound);
    rounds.push_back(worse);
    const ChartFigures mixedFigures = figuresOf(archiveOf(rounds));
    const StatsTotals& mixed = chartedPlayers(mixedFigures)[0]->totals;
    ASSERT_EQ(mixed.listedRounds.tags.size(), 2u);
    EXPECT_EQ(listedRoundTag(mixed.listedRounds, mixed.worstTotal.entries.back()).name, "ANN");
    EXPECT_EQ(mixed.worstTotal.entries.back().value, 77);
    EXPECT_EQ(mixed.bestTotal.entries.back().value, 70);
}

TEST(ChartFigures, APlayersColourIsThatOfTheirPlaceAmongTheFirstPlayersOfTheArchive) {
    // Nine golfers in the order of their first round; CY's second round comes late.
    const Bytes archive = archiveOf(
        {storedRoundOf("ANN", 1990), storedRoundOf("bob", 1990), storedRoundOf("CY", 1990),
         storedRoundOf("DOT", 1991), storedRoundOf("EVE", 1991), storedRoundOf("FAY", 1992),
         storedRoundOf("GUS", 1993), storedRoundOf("HAL", 1993), storedRoundOf("IDA", 1993),
         storedRoundOf("BOB", 1993), storedRoundOf("CY", 1994)});
    struct Case {
        ChartSelection selection;
        std::vector<std::string> colours;  // name=colour, in the order charted
    };
    const Case cases[] = {
        {{namedPlayers({"CY", "ANN"}), std::nullopt}, {"CY=2", "ANN=0"}},
        {{namedPlayers({"Bob", "fay"}), std::nullopt}, {"bob=1", "FAY=5"}},
        // A date leaves the earlier rounds out, not the colours.
        {{namedPlayers({"CY", "BOB"}), RoundDate{1993, 1, 1}}, {"CY=2", "BOB=1"}},
        {{namedPlayers({"HAL", "GUS"}), std::nullopt}, {"HAL=7", "GUS=6"}},
        // IDA, the ninth, takes the first colour that no charted player has.
        {{namedPlayers({"IDA", "ANN", "BOB"}), std::nullopt}, {"IDA=2", "ANN=0", "bob=1"}},
        {{namedPlayers({"ANN", "IDA"}), std::nullopt}, {"ANN=0", "IDA=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.selection.players));
        ChartFigures figures = figuresOf(archive, c.selection);
        std::vector<std::string> colours;
        for (const PlayerFigures* player : chartedPlayers(figures)) {
            colours.push_back(player->name + "=" + std::to_string(player->colour));
        }
        EXPECT_EQ(colours, c.colours);
    }
    // Without names: the six with most rounds, each in the colour of their place.
    ChartFigures figures = figuresOf(archive);
    std::vector<std::string> colours;
    for (const PlayerFigures* player : chartedPlayers(figures)) {
        colours.push_back(player->name + "=" + std::to_string(player->colour));
    }
    EXPECT_EQ(colours,
              (std::vector<std::string>{"bob=1", "CY=2", "ANN=0", "DOT=3", "EVE=4", "FAY=5"}));

    // Two spellings of one player (ALICE and alice, one by the name rule) take one place.
    const Bytes spelled = archiveOf(
        {storedRoundOf("ALICE", 1990), storedRoundOf("alice", 1990), storedRoundOf("BEN", 1990)});
    ChartFigures spellings = figuresOf(spelled, {namedPlayers({"BEN", "ALICE"}), std::nullopt});
    colours.clear();
    for (const PlayerFigures* player : chartedPlayers(spellings)) {
        colours.push_back(player->name + "=" + std::to_string(player->colour));
    }
    EXPECT_EQ(colours, (std::vector<std::string>{"BEN=1", "ALICE=0"}));
}

TEST(ChartFigures, RoundsThatEnterAHallOfFameClubAreNamedWithTheirClubs) {
    StoredRound ace = storedRoundOf("ANN", 1993, 7, 4);
    ace.scores[2] = 1;   // a hole in one on the par-3 3rd
    ace.scores[10] = 1;  // and on the par-3 11th
    StoredRound bogey = storedRoundOf("ANN", 1993, 7, 5);
    bogey.scores[0] = 5;                                   // one bogey: no club
    StoredRound level = storedRoundOf("ANN", 1993, 7, 6);  // level par: the No Bogeys Club
    StoredRound run = storedRoundOf("ANN", 1993, 7, 7);
    for (std::size_t h = 10; h < 17; ++h) {
        run.scores[h] = static_cast<std::uint8_t>(run.scores[h] - 1);  // holes 11 to 17
    }
    ChartFigures figures = figuresOf(archiveOf({ace, bogey, level, run}));
    const PlayerFigures& ann = *chartedPlayers(figures)[0];
    ASSERT_EQ(ann.points.size(), 4u);
    EXPECT_EQ(ann.points[0].fame, "Hole-in-One Club (holes 3 and 11), No Bogeys Club");
    EXPECT_EQ(ann.points[1].fame, "");
    EXPECT_EQ(ann.points[2].fame, "No Bogeys Club");
    EXPECT_EQ(ann.points[3].fame,
              "No Bogeys Club, Feathers-a-Flyin' Club (7 holes under par in a row)");
    ASSERT_EQ(ann.famedMonths.size(), 1u);
    EXPECT_EQ(ann.famedMonths.begin()->second, 3u);
}

TEST(ChartFigures, TheIndexIsKeptAfterEachRoundFromTheThirdOnAndAtTheEndOfEachMonth) {
    std::vector<StoredRound> rounds;
    for (std::uint8_t day = 1; day <= 5; ++day) {
        StoredRound round = storedRoundOf("ANN", 1993, day <= 3 ? 7 : 8, day);
        round.scores[0] = static_cast<std::uint8_t>(4 + day);  // differentials 1 to 5
        rounds.push_back(round);
    }
    ChartFigures figures = figuresOf(archiveOf(rounds));
    const PlayerFigures& ann = *chartedPlayers(figures)[0];
    std::vector<std::string> points;
    for (const IndexPoint& point : ann.indexPoints) {
        points.push_back(isoDate(point.date) + " " + std::to_string(point.tenths));
    }
    // 3 rounds: 1 - 2; 4 rounds: 1 - 1; 5 rounds: 1.
    EXPECT_EQ(points,
              (std::vector<std::string>{"1993-07-03 -10", "1993-08-04 0", "1993-08-05 10"}));
    EXPECT_EQ(ann.indexMonths, (std::map<std::int32_t, std::int32_t>{
                                   {monthKey({1993, 7, 1}), -10}, {monthKey({1993, 8, 1}), 10}}));
}

TEST(ChartFigures, AMonthsIndexLeavesOutTheRoundsOffTheCalendarThatFollowItsLastRound) {
    // Differentials 3, 4 and 5 in July, 0 in a month 13, 2 in August, then 1 in month 13.
    std::vector<StoredRound> rounds;
    for (const auto& [month, day, differential] :
         std::vector<std::tuple<std::uint8_t, std::uint8_t, int>>{
             {7, 1, 3}, {7, 2, 4}, {7, 3, 5}, {13, 4, 0}, {8, 5, 2}, {13, 6, 1}}) {
        StoredRound round = storedRoundOf("ANN", 1993, month, day);
        round.scores[1] = static_cast<std::uint8_t>(4 + differential);
        rounds.push_back(round);
    }
    ChartFigures figures = figuresOf(archiveOf(rounds));
    const PlayerFigures& ann = *chartedPlayers(figures)[0];
    // After July's last round: 3 - 2. After August's, the lowest of 5: 0.
    EXPECT_EQ(ann.indexMonths, (std::map<std::int32_t, std::int32_t>{{monthKey({1993, 7, 1}), 10},
                                                                     {monthKey({1993, 8, 1}), 0}}));
    // Now, of all six: (0 + 1) / 2 - 1.
    EXPECT_EQ(parIndexTenths(*summaryIndex(ann.summary)), -5);
}

TEST(ChartFigures, CardbooksOthersAreSplitIntoEaglesOrBetterAndDoubleBogeysOrWorse) {
    StoredRound round = storedRoundOf("ANN");
    round.scores[3] = 1;  // a hole in one on the par-5 4th: 4 under, among CARDBOOK's others
    round.scores[0] = 8;  // 4 over on the par-4 1st: also among the others
    round.scores[1] = 2;  // an eagle on the par-4 2nd
    round.scores[2] = 6;  // a triple bogey on the par-3 3rd
    StoredRound plain = storedRoundOf("ANN");
    ChartFigures figures = figuresOf(archiveOf({round, plain, plain}));
    const PlayerFigures& ann = *chartedPlayers(figures)[0];
    EXPECT_EQ(ann.totals.others[4], 1);
    EXPECT_EQ(ann.totals.others[1], 1);

    using Counts = std::array<std::int64_t, chartClassCount>;
    EXPECT_EQ(chartClassCounts(ann, 4), (Counts{1, 0, 2, 0, 0}));
    EXPECT_EQ(chartClassCounts(ann, 1), (Counts{0, 0, 2, 0, 1}));
    EXPECT_EQ(chartClassCounts(ann, 2), (Counts{1, 0, 2, 0, 0}));
    EXPECT_EQ(chartClassCounts(ann, 3), (Counts{0, 0, 2, 0, 1}));
    for (int h = 1; h <= holeCount; ++h) {
        Counts counts = chartClassCounts(ann, h);
        EXPECT_EQ(counts[0] + counts[1] + counts[2] + counts[3] + counts[4], 3) << h;
    }
}

}  // namespace

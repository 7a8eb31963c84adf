// The chart's count of the players' rounds: a table too small for the names splits them
// into parts counted in passes of their own and still gives exactly the players, counts
// and order of counting every name at once; the keys of names; and the page naming how
// many players it does not list.
#include "tarnwick/figures/player_tally.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/player_names.h"
#include "tarnwick/chart/chart_figures.h"
#include "tarnwick/chart/chart_page.h"
#include "tests/support/round_builders.h"

namespace {

// Names of up to 8 characters, a few of them told apart only by the case of their letters,
// drawn so that some players have many rounds and most have few, with ties.
std::vector<std::string> drawnNames(std::size_t rounds, std::size_t players, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::string> names;
    names.reserve(rounds);
    for (std::size_t i = 0; i < rounds; ++i) {
        std::size_t player = random() % players;
        if (random() % 3 == 0) {
            player %= 40;  // the regulars
        }
        std::string name = "P" + std::to_string(player);
        if (player % 7 == 0 && random() % 2 == 0) {
            name = "p" + name.substr(1);
        }
        names.push_back(name);
    }
    return names;
}

// The leaders counted the plain way: every name at once, ranked by rounds and then by
// their first round.
std::vector<TallyEntry> plainLeaders(const std::vector<std::string>& names, std::size_t keep) {
    std::map<std::string, TallyEntry> byKey;
    for (std::size_t place = 0; place < names.size(); ++place) {
        const PlayerKey key = storedNameKey(names[place]);
        TallyEntry& entry = byKey[std::string(key.bytes.begin(), key.bytes.end())];
        if (entry.rounds == 0) {
            entry = {storedNameKey(names[place]), 0, 0, place};
            for (std::size_t i = 0; i < names[place].size(); ++i) {
                entry.spelling |= std::uint64_t{static_cast<unsigned char>(names[place][i])}
                                  << (8 * i);
            }
        }
        ++entry.rounds;
    }
    std::vector<TallyEntry> leaders;
    leaders.reserve(byKey.size());
    for (const auto& [key, entry] : byKey) {
        leaders.push_back(entry);
    }
    std::sort(leaders.begin(), leaders.end(), [](const TallyEntry& a, const TallyEntry& b) {
        return a.rounds != b.rounds ? a.rounds > b.rounds : a.firstRound < b.firstRound;
    });
    leaders.resize(std::min(leaders.size(), keep));
    return leaders;
}

struct Counted {
    std::vector<TallyEntry> leaders;
    std::uint64_t names = 0;
    int passes = 0;
};

Counted countedWithTable(const std::vector<std::string>& names, std::size_t keep,
                         std::size_t tableLimit) {
    PlayerTally tally;
    beginTally(tally, keep);
    tally.tableLimit = tableLimit;
    Counted counted;
    do {
        ++counted.passes;
        for (const std::string& name : names) {
            tallyRound(tally, name);
        }
    } while (endTallyPass(tally));
    counted.leaders = tally.leaders;
    counted.names = tally.names;
    return counted;
}

bool sameEntries(const std::vector<TallyEntry>& a, const std::vector<TallyEntry>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const TallyEntry& x, const TallyEntry& y) {
                          return x.key == y.key && x.spelling == y.spelling &&
                                 x.rounds == y.rounds && x.firstRound == y.firstRound;
                      });
}

TEST(PlayerTally, ATableTooSmallForTheNamesCountsThemInPartsWithTheSameResult) {
    // Many rounds of few names; and 360 names of one round each, near four times what a
    // table of 128 takes, so that one of the four parts is still too many for it and the
    // names are split again after others are counted.
    std::vector<std::string> distinct;
    distinct.reserve(360);
    for (int i = 0; i < 360; ++i) {
        distinct.push_back("N" + std::to_string(i));
    }
    struct Case {
        std::vector<std::string> names;
        std::size_t tableLimit;
        int fewestPasses;
    };
    const std::vector<std::string> drawn = drawnNames(8000, 1500, 7);
    const Case cases[] = {
        {drawn, tallyTableLimit, 1}, {drawn, 1024, 2}, {drawn, 128, 16}, {distinct, 128, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.names.size()) + " rounds, table of " +
                     std::to_string(c.tableLimit));
        const std::vector<TallyEntry> plain = plainLeaders(c.names, 50);
        ASSERT_EQ(plain.size(), 50u);
        Counted counted = countedWithTable(c.names, 50, c.tableLimit);
        EXPECT_TRUE(sameEntries(counted.leaders, plain));
        EXPECT_EQ(counted.names, plainLeaders(c.names, c.names.size()).size());
        EXPECT_GE(counted.passes, c.fewestPasses);
    }
}

TEST(PlayerTally, SpellingsComeBackAsStored) {
    for (const std::string name : {"", "A", "alice", "J\x82R\x93ME\xB0Z"}) {
        PlayerTally tally;
        beginTally(tally, 1);
        tallyRound(tally, name);
        EXPECT_FALSE(endTallyPass(tally));
        ASSERT_EQ(tally.leaders.size(), 1u);
        EXPECT_EQ(unpackedStoredName(tally.leaders[0].spelling), name);
    }
}

// The chart's own passes over a small table: the same players charted and listed as with
// the full one, and the page names how many more there are.
TEST(PlayerTally, TheChartListsAThousandOtherPlayersAndCountsTheRest) {
    const std::vector<std::string> names = drawnNames(6000, 1600, 11);
    HoleCard pars = cardOf(standardPars());
    auto figuresWith = [&](std::size_t tableLimit) {
        ChartFigures figures;
        beginChartFigures(figures, "Hill Downs", pars, {});
        figures.tally.tableLimit = tableLimit;
        auto addEveryRound = [&] {
            for (const std::string& name : names) {
                addRoundToChart(figures,
                                RecordedRound{roundRecordBytes(roundOf(name, standardPars()))});
            }
        };
        addEveryRound();
        while (needsAnotherPass(figures)) {
            beginNextPass(figures);
            addEveryRound();
        }
        finishChartFigures(figures);
        return figures;
    };
    ChartFigures small = figuresWith(256);
    ChartFigures full = figuresWith(tallyTableLimit);
    const std::size_t players = plainLeaders(names, names.size()).size();
    ASSERT_GT(players, defaultChartedPlayers + maxListedOthers);
    ASSERT_EQ(small.charted.size(), defaultChartedPlayers);
    for (std::size_t i = 0; i < defaultChartedPlayers; ++i) {
        EXPECT_EQ(small.players[i].name, full.players[i].name);
        EXPECT_EQ(small.players[i].totals.roundsCount, full.players[i].totals.roundsCount);
    }
    ASSERT_EQ(otherPlayers(small).size(), maxListedOthers);
    for (std::size_t i = 0; i < maxListedOthers; ++i) {
        EXPECT_EQ(otherPlayers(small)[i].name, otherPlayers(full)[i].name);
        EXPECT_EQ(otherPlayers(small)[i].rounds, otherPlayers(full)[i].rounds);
    }
    const std::uint64_t more = players - defaultChartedPlayers - maxListedOthers;
    EXPECT_EQ(unlistedOtherPlayers(small), more);
    EXPECT_EQ(unlistedOtherPlayers(full), more);
    const std::string page = chartPage(small, "HILL.REC");
    EXPECT_NE(page.find(" and " + std::to_string(more) + " others. Name up to 8 players"),
              std::string::npos);
    EXPECT_EQ(small.chartedRounds, full.chartedRounds);
}

}  // namespace

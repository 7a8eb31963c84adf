// Gathering the figures of the chart page from the rounds.
#include "tarnwick/chart/chart_figures.h"

#include <algorithm>

#include "cardbook/reports/totals_report.h"
#include "cardbook/stats/round_accumulation.h"
#include "common/player_names.h"

namespace {

inline constexpr int farUnderParMargin = 4;

// The page shows none of the round lists but the value of the newest entry of each tie
// list: the club lists are emptied and the tie lists cut to that entry.
void trimRoundLists(StatsTotals& totals) {
    for (RoundList* club : {&totals.holeInOneClub, &totals.doubleEagleClub, &totals.threeEaglesClub,
                            &totals.noBogeysClub, &totals.dreamNineFront, &totals.dreamNineBack,
                            &totals.sub60Club, &totals.feathersClub}) {
        club->entries.clear();
    }
    for (RoundList* tie : {&totals.bestOut, &totals.worstOut, &totals.bestIn, &totals.worstIn,
                           &totals.bestTotal, &totals.worstTotal}) {
        if (tie->entries.size() > 1) {
            tie->entries.erase(tie->entries.begin(), tie->entries.end() - 1);
        }
    }
}

PlayerFigures newPlayer(const std::string& name, const std::string& key) {
    PlayerFigures player;
    player.name = name;
    player.key = key;
    resetTotals(player.totals);
    return player;
}

// The index of the player a stored name belongs to, -1 when the name is not charted. Four
// keys at most are compared, so that nothing grows with the names of the archive.
int playerIndex(ChartFigures& figures, const std::string& name) {
    if (figures.lastLooked && name == figures.lastName) {
        return figures.lastIndex;
    }
    const std::string key = storedNameKey(name);
    int index = -1;
    for (std::size_t i = 0; i < figures.players.size(); ++i) {
        if (figures.players[i].key == key) {
            index = static_cast<int>(i);
            break;
        }
    }
    figures.lastLooked = true;
    figures.lastName = name;
    figures.lastIndex = index;
    return index;
}

void addToMonth(PlayerFigures& player, std::int32_t month, std::uint32_t total) {
    if (month != player.lastMonthKey) {
        player.lastMonthKey = month;
        player.lastMonth = &player.months[month];  // map entries stay where they are
    }
    player.lastMonth->sum += total;
    ++player.lastMonth->count;
}

void addPoint(PlayerFigures& player, const RoundDate& date, std::uint32_t total) {
    if (player.pointsDropped) {
        return;
    }
    if (player.points.size() == singleRoundLimit) {
        // More than the chart draws one by one: the months will stand for them.
        player.pointsDropped = true;
        player.points = {};
        return;
    }
    player.points.push_back({date, static_cast<std::uint16_t>(total)});
}

void widenSpan(RoundDate& first, RoundDate& last, bool& any, const RoundDate& date) {
    if (!any || dateOrder(date) < dateOrder(first)) {
        first = date;
    }
    if (!any || dateOrder(date) > dateOrder(last)) {
        last = date;
    }
    any = true;
}

bool hasDatedRounds(const PlayerFigures& player) {
    return player.totals.roundsCount > player.undatedRounds;
}

}  // namespace

void beginChartFigures(ChartFigures& figures, const std::string& courseTitle,
                       const HoleCard& parCard, const ChartSelection& selection) {
    figures.courseTitle = courseTitle;
    figures.parCard = parCard;
    figures.selection = selection;
    figures.tallying = selection.players.empty();
    if (figures.tallying) {
        beginTally(figures.tally, maxChartedPlayers + maxListedOthers);
    }
    for (const std::string& name : selection.players) {
        const std::string key = typedNameKey(name);
        bool seen = std::any_of(figures.players.begin(), figures.players.end(),
                                [&](const PlayerFigures& player) { return player.key == key; });
        if (!seen) {
            figures.players.push_back(newPlayer(name, key));
        }
    }
}

void addRoundToChart(ChartFigures& figures, const RoundRecord& round) {
    const RoundTag& tag = round.tag;
    const RoundDate date{tag.year, tag.month, tag.day};
    if (figures.tallying) {
        tallyRound(figures.tally, tag.name);
        return;
    }
    int index = playerIndex(figures, tag.name);
    if (index < 0) {
        return;
    }
    PlayerFigures& player = figures.players[static_cast<std::size_t>(index)];
    if (player.totals.roundsCount == 0) {
        player.name = tag.name;  // the spelling of the archive rather than the one typed
    }
    addRoundToTotals(player.totals, round, figures.parCard);
    trimRoundLists(player.totals);
    for (int h = 1; h <= holeCount; ++h) {
        player.farUnderPar[h] +=
            round.card.holes[h] <= figures.parCard.holes[h] - farUnderParMargin;
    }

    if (!isCalendarDate(date)) {
        ++player.undatedRounds;
        return;
    }
    // Whether an earlier round of the player had a calendar date.
    bool anyBefore = player.totals.roundsCount - 1 > player.undatedRounds;
    widenSpan(player.firstDate, player.lastDate, anyBefore, date);
    addToMonth(player, monthKey(date), round.card.total);
    addPoint(player, date, round.card.total);
}

bool needsAnotherPass(const ChartFigures& figures) {
    return figures.tallying;
}

void beginNextPass(ChartFigures& figures) {
    if (endTallyPass(figures.tally)) {
        return;
    }
    const std::vector<TallyEntry>& leaders = figures.tally.leaders;
    const std::size_t charted = std::min(leaders.size(), maxChartedPlayers);
    for (std::size_t i = 0; i < leaders.size(); ++i) {
        const std::string name = unpackedName(leaders[i].spelling);
        if (i < charted) {
            figures.players.push_back(newPlayer(name, storedNameKey(name)));
        } else {
            figures.others.push_back({name, storedNameKey(name), leaders[i].rounds});
        }
    }
    figures.unlistedOthers = figures.tally.names - leaders.size();
    figures.tallying = false;
    figures.tally = {};
}

void finishChartFigures(ChartFigures& figures) {
    figures.charted.clear();
    for (std::size_t i = 0; i < figures.players.size(); ++i) {
        figures.charted.push_back(i);
    }

    figures.chartedRounds = 0;
    figures.undatedRounds = 0;
    std::size_t points = 0;
    bool anyDated = false;
    bool dropped = false;
    for (std::size_t index : figures.charted) {
        PlayerFigures& player = figures.players[index];
        if (player.totals.roundsCount > 0) {
            rankHandicaps(player.totals, figures.parCard);
        }
        figures.chartedRounds += player.totals.roundsCount;
        figures.undatedRounds += player.undatedRounds;
        points += player.points.size();
        dropped = dropped || player.pointsDropped;
        if (hasDatedRounds(player)) {
            widenSpan(figures.firstDate, figures.lastDate, anyDated, player.firstDate);
            widenSpan(figures.firstDate, figures.lastDate, anyDated, player.lastDate);
        }
    }
    figures.monthly = dropped || points > singleRoundLimit;
    figures.anyDated = anyDated;
}

std::vector<const PlayerFigures*> chartedPlayers(const ChartFigures& figures) {
    std::vector<const PlayerFigures*> players;
    for (std::size_t index : figures.charted) {
        players.push_back(&figures.players[index]);
    }
    return players;
}

const std::vector<PlayerRounds>& otherPlayers(const ChartFigures& figures) {
    return figures.others;
}

std::uint64_t unlistedOtherPlayers(const ChartFigures& figures) {
    return figures.unlistedOthers;
}

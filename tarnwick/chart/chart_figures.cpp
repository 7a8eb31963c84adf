// Gathering the figures of the chart page from the rounds.
#include "tarnwick/chart/chart_figures.h"

#include <algorithm>
#include <numeric>

#include "common/player_names.h"
#include "golf/stats/hole_ranking.h"
#include "golf/stats/round_accumulation.h"
#include "tarnwick/chart/page_text.h"
#include "tarnwick/figures/round_clubs.h"
#include "tarnwick/figures/score_classes.h"

namespace {

// The clubs that the round just added entered, in words: "Hole-in-One Club (hole 7), No
// Bogeys Club". The club lists hold only that round's entries.
std::string fameOf(StatsTotals& totals) {
    std::string fame;
    for (const std::string& club : clubsOfListedRound(totals)) {
        fame += fame.empty() ? "" : ", ";
        fame += club;
    }
    return fame;
}

bool enteredAClub(StatsTotals& totals) {
    const std::array<RoundList*, clubListCount> clubs = clubLists(totals);
    return std::any_of(clubs.begin(), clubs.end(),
                       [](const RoundList* club) { return !club->entries.empty(); });
}

// The listed rounds are cut back when they pass this many.
constexpr std::size_t mostListedRounds = 64;

// The page shows none of the round lists but the value of the newest entry of each tie
// list: the club lists are emptied and the tie lists cut to that entry; the listed rounds
// are cut to those the entries stand for when they pass mostListedRounds.
void trimRoundLists(StatsTotals& totals) {
    for (RoundList* club : clubLists(totals)) {
        club->entries.clear();
    }
    const std::array<RoundList*, tieListCount> ties = tieLists(totals);
    for (RoundList* tie : ties) {
        if (tie->entries.size() > 1) {
            tie->entries.erase(tie->entries.begin(), tie->entries.end() - 1);
        }
    }
    if (totals.listedRounds.tags.size() <= mostListedRounds) {
        return;
    }
    std::array<std::uint32_t, tieListCount> kept{};
    std::size_t keptCount = 0;
    for (const RoundList* tie : ties) {
        if (!isPlaceholder(tie->entries.back())) {
            kept[keptCount++] = tie->entries.back().round;
        }
    }
    // At most six: sorted in place, each the smallest of those after it.
    for (std::size_t i = 0; i < keptCount; ++i) {
        for (std::size_t k = i + 1; k < keptCount; ++k) {
            if (kept[k] < kept[i]) {
                std::swap(kept[i], kept[k]);
            }
        }
    }
    auto keptEnd = std::unique(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(keptCount));
    // In ascending order each tag moves down or stays, so none is overwritten unread.
    std::vector<std::array<std::uint8_t, roundTagSize>>& tags = totals.listedRounds.tags;
    for (auto round = kept.begin(); round != keptEnd; ++round) {
        tags[static_cast<std::size_t>(round - kept.begin())] = tags[*round];
    }
    tags.resize(static_cast<std::size_t>(keptEnd - kept.begin()));
    for (RoundList* tie : ties) {
        RoundListNode& newest = tie->entries.back();
        if (!isPlaceholder(newest)) {
            newest.round = static_cast<std::uint32_t>(
                std::lower_bound(kept.begin(), keptEnd, newest.round) - kept.begin());
        }
    }
}

PlayerFigures newPlayer(const std::string& name, const PlayerKey& key, const HoleCard& pars) {
    PlayerFigures player;
    player.name = name;
    player.key = key;
    resetTotals(player.totals);
    player.scores = std::make_unique<ScoreTally>();
    prepareScoreTally(*player.scores, pars);
    player.calendarCells.assign(calendarMonths, TotalsCell{});
    player.monthEnds.assign(calendarMonths, RecentDifferentials{});
    return player;
}

// The place of a stored name that is not charted.
constexpr std::size_t notCharted = placeNotLooked - 1;

// The place among the players of the round's player, notCharted when the name is not
// charted. Eight keys at most are compared, so that nothing grows with the names of the
// archive. While the first pass gathers the first players it meets, a new one is added
// while there is room.
std::size_t playerIndex(ChartFigures& figures, RecordedRound round) {
    std::size_t& place = spellingSlot(figures.playerPlaces, recordedSpelling(round)).place;
    if (place == placeNotLooked) {
        const PlayerKey key = storedNameKey(figures.nameKeys, recordedName(round));
        place = notCharted;
        for (std::size_t i = 0; i < figures.players.size(); ++i) {
            if (figures.players[i].key == key) {
                place = i;
                break;
            }
        }
        if (place == notCharted && figures.gatheringFirst &&
            figures.players.size() < maxChartedPlayers) {
            place = figures.players.size();
            figures.players.push_back(
                newPlayer(std::string(recordedName(round)), key, figures.parCard));
            figures.firstRounds.push_back(figures.roundsOfThePass);
            if (figures.everyRound) {
                // Gathered in the order of the archive: the first players met are its first.
                static_assert(maxChartedPlayers >= playerColourCount);
                if (figures.colourKeys.size() < playerColourCount) {
                    figures.colourKeys.push_back(key);
                }
            }
        }
    }
    return place;
}

// A round of a player beyond the first maxChartedPlayers: the pass counts every player's
// rounds from now on, those of the players gathered so far handed to the tally, and their
// figures are dropped, to be gathered again for the six with most.
void countEveryPlayer(ChartFigures& figures) {
    for (std::size_t i = 0; i < figures.players.size(); ++i) {
        const PlayerFigures& player = figures.players[i];
        tallyRounds(figures.tally, player.key, packedStoredName(player.name), player.summary.rounds,
                    figures.firstRounds[i]);
    }
    figures.tally.roundsCounted = figures.roundsOfThePass;
    figures.players.clear();
    figures.firstRounds.clear();
    startSharedDays(figures.sharedDays, 0);
    forgetSpellingPlaces(figures.playerPlaces);
    figures.gatheringFirst = false;
    figures.tallying = true;
}

// The end of a first pass that met no more than maxChartedPlayers players: the six with
// most rounds (the earlier first on equal counts, as the tally ranks them) are charted,
// the others listed.
void chooseFirstPlayers(ChartFigures& figures) {
    std::vector<std::uint64_t> rounds;
    for (const PlayerFigures& player : figures.players) {
        rounds.push_back(player.summary.rounds);
    }
    // Met in the order of their first round: on equal counts the earlier comes first.
    std::vector<std::size_t> order(rounds.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return rounds[a] > rounds[b]; });
    std::deque<PlayerFigures> met = std::move(figures.players);
    figures.players.clear();
    std::vector<std::size_t> kept;
    for (const std::size_t place : order) {
        PlayerFigures& player = met[place];
        if (kept.size() < defaultChartedPlayers) {
            kept.push_back(place);
            figures.players.push_back(std::move(player));
        } else {
            figures.others.push_back({player.name, player.key, player.summary.rounds});
        }
    }
    keepDaysOfPlayers(figures.sharedDays, kept);
    figures.unlistedOthers = 0;
    figures.firstRounds.clear();
    figures.gatheringFirst = false;
}

// The scores tallied for the player into the totals, and how many were far under par.
void addTalliedScores(PlayerFigures& player, const HoleCard& pars) {
    for (int h = 1; h <= holeCount; ++h) {
        for (int score = 0; score < holeScoreValues; ++score) {
            if (farUnderPar(score, pars.holes[h])) {
                player.farUnderPar[h] +=
                    static_cast<std::int32_t>(player.scores->timesMade[h - 1][score]);
            }
        }
    }
    addTallyToTotals(player.totals, *player.scores, pars);
    player.scores.reset();
}

void addToMonth(PlayerFigures& player, std::int32_t month, std::uint32_t total) {
    if (month != player.lastMonthKey) {
        player.lastMonthKey = month;
        player.lastMonth =
            &player.calendarCells[static_cast<std::size_t>(month - firstCalendarMonth)];
    }
    player.lastMonth->sum += total;
    ++player.lastMonth->count;
}

// famed: whether the round entered a club.
void addPoint(PlayerFigures& player, const RoundDate& date, std::uint32_t total, bool famed) {
    if (player.pointsDropped) {
        return;
    }
    if (player.points.size() == singleRoundLimit) {
        // More than the chart draws one by one: the months will stand for them.
        player.pointsDropped = true;
        player.points = {};
        player.indexPoints = {};
        return;
    }
    player.points.push_back(
        {date, static_cast<std::uint16_t>(total), famed ? fameOf(player.totals) : ""});
    if (std::optional<ParIndex> index = summaryIndex(player.summary)) {
        player.indexPoints.push_back({date, parIndexTenths(*index)});
    }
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

// A charted player's colour: that of the place among the first players of the archive,
// else the first that no other charted player has.
void chooseColours(ChartFigures& figures) {
    std::vector<bool> taken(playerColourCount, false);
    std::vector<PlayerFigures*> later;
    for (PlayerFigures& player : figures.players) {
        auto place = std::find(figures.colourKeys.begin(), figures.colourKeys.end(), player.key);
        if (place == figures.colourKeys.end()) {
            later.push_back(&player);
            continue;
        }
        player.colour = static_cast<std::size_t>(place - figures.colourKeys.begin());
        taken[player.colour] = true;
    }
    static_assert(maxChartedPlayers <= playerColourCount, "a colour is free for every player");
    for (PlayerFigures* player : later) {
        auto free = std::find(taken.begin(), taken.end(), false);
        player->colour = static_cast<std::size_t>(free - taken.begin());
        *free = true;
    }
}

// The differentials of the player's rounds so far, noted for the month of the player's
// last dated round unless they are noted already; the index is reckoned from them once, at
// the end.
void noteIndexMonth(PlayerFigures& player) {
    if (player.indexMonthKey >= 0 && !player.monthEndNoted) {
        player.monthEnds[static_cast<std::size_t>(player.indexMonthKey - firstCalendarMonth)] =
            player.summary.recent;
    }
}

// The months with rounds and the index after each, from the calendar's cells.
void reckonMonths(PlayerFigures& player) {
    noteIndexMonth(player);
    for (std::size_t at = 0; at < calendarMonths; ++at) {
        const std::int32_t month = firstCalendarMonth + static_cast<std::int32_t>(at);
        if (player.calendarCells[at].count > 0) {
            player.months[month] = player.calendarCells[at];
        }
        if (std::optional<ParIndex> index = parIndex(player.monthEnds[at])) {
            player.indexMonths[month] = parIndexTenths(*index);
        }
    }
    player.calendarCells = {};
    player.lastMonth = nullptr;
    player.monthEnds = {};
}

bool hasDatedRounds(const PlayerFigures& player) {
    return player.totals.roundsCount > player.undatedRounds;
}

}  // namespace

void beginChartFigures(ChartFigures& figures, const std::string& courseTitle,
                       const HoleCard& parCard, const ChartSelection& selection) {
    figures.courseTitle = courseTitle;
    figures.parCard = parCard;
    figures.differentialPars = differentialPars(parCard);
    figures.selection = selection;
    figures.gatheringFirst = selection.players.empty();
    figures.everyRound =
        figures.gatheringFirst && !selection.since && !selection.until && !selection.last;
    if (figures.gatheringFirst) {
        beginTally(figures.tally, defaultChartedPlayers + maxListedOthers);
    }
    for (const NamedPlayer& named : selection.players) {
        bool seen =
            std::any_of(figures.players.begin(), figures.players.end(),
                        [&](const PlayerFigures& player) { return player.key == named.key; });
        if (!seen) {
            figures.players.push_back(newPlayer(named.typed, named.key, parCard));
        }
    }
    startSharedDays(figures.sharedDays,
                    figures.gatheringFirst ? maxChartedPlayers : figures.players.size());
}

bool needsArchiveColours(const ChartFigures& figures) {
    return !figures.everyRound && figures.colourKeys.size() < playerColourCount;
}

void noteArchivePlayer(ChartFigures& figures, RecordedRound round) {
    const std::uint64_t spelling = recordedSpelling(round);
    if (std::find(figures.colourSpellings.begin(), figures.colourSpellings.end(), spelling) !=
        figures.colourSpellings.end()) {
        return;
    }
    figures.colourSpellings.push_back(spelling);
    const PlayerKey key = storedNameKey(recordedName(round));
    if (std::find(figures.colourKeys.begin(), figures.colourKeys.end(), key) ==
        figures.colourKeys.end()) {
        figures.colourKeys.push_back(key);
    }
}

void addRoundToChart(ChartFigures& figures, RecordedRound round) {
    if (figures.tallying) {
        tallyRound(figures.tally, recordedName(round));
        return;
    }
    const std::size_t index = playerIndex(figures, round);
    if (index == notCharted) {
        if (figures.gatheringFirst) {
            countEveryPlayer(figures);
            tallyRound(figures.tally, recordedName(round));
        }
        return;
    }
    ++figures.roundsOfThePass;
    PlayerFigures& player = figures.players[index];
    if (player.totals.roundsCount == 0) {
        // The spelling of the archive rather than the one typed.
        player.name = recordedName(round);
    }
    tallyRecordedRound(player.totals, *player.scores, round, figures.parCard);
    // A round that entered no list left the lists as the last trim did.
    const bool listed = player.totals.listedRounds.tags.size() != player.listedRounds;
    const RoundDate date{recordedYear(round), recordedMonth(round), recordedDay(round)};
    const std::uint32_t total = recordedOutSum(round) + recordedInSum(round);
    const std::int32_t differential = parDifferential(round, figures.differentialPars);
    noteDayRound(figures.sharedDays, date, index, total, differential);

    const bool dated = isCalendarDate(date);
    const std::int32_t month = dated ? monthKey(date) : 0;
    if (!dated || month != player.indexMonthKey) {
        // The index after the last round of the month before; before a round off the
        // calendar, the one after the month's last round.
        noteIndexMonth(player);
    }
    addTotalToSummary(player.summary, total, date);
    addDifferential(player.summary.recent, differential);
    if (!dated) {
        player.monthEndNoted = true;
        ++player.undatedRounds;
    } else {
        player.indexMonthKey = month;
        player.monthEndNoted = false;
        const bool famed = listed && enteredAClub(player.totals);
        if (famed) {
            ++player.famedMonths[month];
        }
        // Whether an earlier round of the player had a calendar date.
        bool anyBefore = player.totals.roundsCount - 1 > player.undatedRounds;
        widenSpan(player.firstDate, player.lastDate, anyBefore, date);
        addToMonth(player, month, total);
        addPoint(player, date, total, famed);
    }
    if (listed) {
        trimRoundLists(player.totals);
        player.listedRounds = player.totals.listedRounds.tags.size();
    }
}

bool needsAnotherPass(const ChartFigures& figures) {
    return figures.tallying;
}

void beginNextPass(ChartFigures& figures) {
    if (endTallyPass(figures.tally)) {
        return;
    }
    const std::vector<TallyEntry>& leaders = figures.tally.leaders;
    const std::size_t charted = std::min(leaders.size(), defaultChartedPlayers);
    for (std::size_t i = 0; i < leaders.size(); ++i) {
        const std::string name = unpackedStoredName(leaders[i].spelling);
        if (i < charted) {
            figures.players.push_back(newPlayer(name, leaders[i].key, figures.parCard));
        } else {
            figures.others.push_back({name, leaders[i].key, leaders[i].rounds});
        }
    }
    figures.unlistedOthers = figures.tally.names - leaders.size();
    forgetSpellingPlaces(figures.playerPlaces);
    startSharedDays(figures.sharedDays, figures.players.size());
    figures.tallying = false;
    figures.tally = {};
}

void finishChartFigures(ChartFigures& figures) {
    if (figures.gatheringFirst) {
        chooseFirstPlayers(figures);
    }
    figures.charted.clear();
    for (std::size_t i = 0; i < figures.players.size(); ++i) {
        figures.charted.push_back(i);
    }
    chooseColours(figures);

    figures.chartedRounds = 0;
    figures.undatedRounds = 0;
    std::size_t points = 0;
    bool anyDated = false;
    bool dropped = false;
    for (std::size_t index : figures.charted) {
        PlayerFigures& player = figures.players[index];
        addTalliedScores(player, figures.parCard);
        if (player.totals.roundsCount > 0) {
            rankHandicaps(player.totals, figures.parCard);
        }
        reckonMonths(player);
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

// Gathering the figures of the chart page from the rounds.
#include "tarnwick/chart/chart_figures.h"

#include <algorithm>

#include "common/player_names.h"
#include "golf/stats/hole_ranking.h"
#include "golf/stats/round_accumulation.h"
#include "tarnwick/chart/page_text.h"

namespace {

inline constexpr int farUnderParMargin = 4;

// The Hall of Fame clubs as the page names them, in the order of clubLists.
constexpr std::string_view clubNames[clubListCount] = {
    "Hole-in-One Club", "Double Eagle Club", "Three Eagles Club", "No Bogeys Club",
    "Dream Nine Club",  "Dream Nine Club",   "Sub-60 Club",       "Feathers-a-Flyin' Club"};
constexpr std::size_t holeInOneClub = 0;
constexpr std::size_t doubleEagleClub = 1;
constexpr std::size_t dreamNineFront = 4;
constexpr std::size_t dreamNineBack = 5;
constexpr std::size_t feathersClub = 7;

// The clubs that the round just added entered, in words: "Hole-in-One Club (hole 7), No
// Bogeys Club". The club lists hold only that round's entries.
std::string fameOf(StatsTotals& totals) {
    std::string fame;
    const std::array<RoundList*, clubListCount> clubs = clubLists(totals);
    for (std::size_t club = 0; club < clubListCount; ++club) {
        const std::vector<RoundListNode>& entries = clubs[club]->entries;
        if (entries.empty()) {
            continue;
        }
        if (!fame.empty()) {
            fame += ", ";
        }
        fame += clubNames[club];
        const std::string value = std::to_string(entries.front().value);
        if (club == holeInOneClub || club == doubleEagleClub) {
            std::vector<std::string> holes;
            holes.reserve(entries.size());
            for (const RoundListNode& entry : entries) {
                holes.push_back(std::to_string(entry.value));
            }
            fame += holes.size() == 1 ? " (hole " : " (holes ";
            fame += joinedWords(holes);
            fame += ')';
        } else if (club == dreamNineFront) {
            fame += " (front nine of " + value + ")";
        } else if (club == dreamNineBack) {
            fame += " (back nine of " + value + ")";
        } else if (club == feathersClub) {
            fame += " (" + value + " holes under par in a row)";
        }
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

PlayerFigures newPlayer(const std::string& name, const PlayerKey& key) {
    PlayerFigures player;
    player.name = name;
    player.key = key;
    resetTotals(player.totals);
    return player;
}

// The index of the player a stored name belongs to, -1 when the name is not charted. Eight
// keys at most are compared, so that nothing grows with the names of the archive.
int playerIndex(ChartFigures& figures, const std::string& name) {
    if (figures.lastLooked && name == figures.lastName) {
        return figures.lastIndex;
    }
    const PlayerKey key = storedNameKey(name);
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

void addPoint(PlayerFigures& player, const RoundDate& date, std::uint32_t total,
              StatsTotals& totals) {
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
        {date, static_cast<std::uint16_t>(total), enteredAClub(totals) ? fameOf(totals) : ""});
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
// last dated round; the index is reckoned from them once, at the end.
void noteIndexMonth(PlayerFigures& player) {
    if (player.indexMonthKey >= 0) {
        player.monthEnds[player.indexMonthKey] = player.summary.recent;
    }
}

void reckonIndexMonths(PlayerFigures& player) {
    noteIndexMonth(player);
    for (const auto& [month, recent] : player.monthEnds) {
        if (std::optional<ParIndex> index = parIndex(recent)) {
            player.indexMonths[month] = parIndexTenths(*index);
        }
    }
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
    figures.selection = selection;
    figures.tallying = selection.players.empty();
    if (figures.tallying) {
        beginTally(figures.tally, defaultChartedPlayers + maxListedOthers);
    }
    for (const NamedPlayer& named : selection.players) {
        bool seen =
            std::any_of(figures.players.begin(), figures.players.end(),
                        [&](const PlayerFigures& player) { return player.key == named.key; });
        if (!seen) {
            figures.players.push_back(newPlayer(named.typed, named.key));
        }
    }
    startSharedDays(figures.sharedDays, figures.players.size());
}

bool needsArchiveColours(const ChartFigures& figures) {
    return figures.colourKeys.size() < playerColourCount;
}

void noteArchivePlayer(ChartFigures& figures, const std::string& storedName) {
    if (std::find(figures.colourSpellings.begin(), figures.colourSpellings.end(), storedName) !=
        figures.colourSpellings.end()) {
        return;
    }
    figures.colourSpellings.push_back(storedName);
    const PlayerKey key = storedNameKey(storedName);
    if (std::find(figures.colourKeys.begin(), figures.colourKeys.end(), key) ==
        figures.colourKeys.end()) {
        figures.colourKeys.push_back(key);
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
    addRoundToSharedDays(figures.sharedDays, static_cast<std::size_t>(index), round,
                         figures.parCard);
    for (int h = 1; h <= holeCount; ++h) {
        player.farUnderPar[h] +=
            round.card.holes[h] <= figures.parCard.holes[h] - farUnderParMargin;
    }

    if (!isCalendarDate(date)) {
        addRoundToSummary(player.summary, round, figures.parCard);
        trimRoundLists(player.totals);
        ++player.undatedRounds;
        return;
    }
    const std::int32_t month = monthKey(date);
    if (month != player.indexMonthKey) {
        noteIndexMonth(player);  // the index after the last round of the month before
        player.indexMonthKey = month;
    }
    addRoundToSummary(player.summary, round, figures.parCard);
    if (enteredAClub(player.totals)) {
        ++player.famedMonths[month];
    }
    // Whether an earlier round of the player had a calendar date.
    bool anyBefore = player.totals.roundsCount - 1 > player.undatedRounds;
    widenSpan(player.firstDate, player.lastDate, anyBefore, date);
    addToMonth(player, month, round.card.total);
    addPoint(player, date, round.card.total, player.totals);
    trimRoundLists(player.totals);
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
        const std::string name = unpackedName(leaders[i].spelling);
        if (i < charted) {
            figures.players.push_back(newPlayer(name, leaders[i].key));
        } else {
            figures.others.push_back({name, leaders[i].key, leaders[i].rounds});
        }
    }
    figures.unlistedOthers = figures.tally.names - leaders.size();
    startSharedDays(figures.sharedDays, figures.players.size());
    figures.tallying = false;
    figures.tally = {};
}

void finishChartFigures(ChartFigures& figures) {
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
        if (player.totals.roundsCount > 0) {
            rankHandicaps(player.totals, figures.parCard);
        }
        reckonIndexMonths(player);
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

// The days two players shared.
#include "tarnwick/figures/head_to_head.h"

#include <algorithm>
#include <limits>

namespace {

// Keeps, for each calendar day, every player's first total and the index that stood before it, and
// compares pairs of players from these. startSharedDays sets the number of players; noteDayRound
// then needs the rounds in the order of the archive, since both the first round of a day and the
// index before it depend on that order. The two tables in SharedDays lie day by day with one slot
// per player: headToHeads reads them from the newest day back, and keepDaysOfPlayers packs them
// for the players kept.
constexpr std::uint16_t noRound = 0xFFFF;
constexpr std::int32_t noIndex = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t firstYear = firstClockYear;
// One length for every month makes the index plain arithmetic that can be undone, and it still
// rises with the date.
constexpr std::int32_t daysOfMonth = 31;
constexpr std::int32_t daysOfYear = 12 * daysOfMonth;
constexpr std::int32_t calendarYears = lastClockYear - firstYear + 1;

// Every stored date on the calendar has a day of its own, 31 to a month.
std::size_t dayIndex(const RoundDate& date) {
    // The 5th of March of the first year gives 0 + 2 * 31 + 4 = 66. A year before firstYear would
    // go negative and wrap in the cast, so noteDayRound checks the date first.
    return static_cast<std::size_t>((date.year - firstYear) * daysOfYear +
                                    (date.month - 1) * daysOfMonth + date.day - 1);
}

RoundDate dateOfIndex(std::size_t index) {
    const auto day = static_cast<std::int32_t>(index);
    // Undoes dayIndex: 66 gives year 66 / 372 = 0 after the first, month 66 / 31 + 1 = 3 and day
    // 66 % 31 + 1 = 5. The day needs no year taken off first, because 372 is a multiple of 31.
    return {static_cast<std::uint16_t>(firstYear + day / daysOfYear),
            static_cast<std::uint16_t>(day % daysOfYear / daysOfMonth + 1),
            static_cast<std::uint16_t>(day % daysOfMonth + 1)};
}

// The index of these differentials in tenths; noIndex below 3 of them. Whatever the bytes
// of an archive, an index lies within 18 times 255 strokes either way.
std::int32_t indexTenths(const OrderedDifferentials& recent) {
    std::optional<ParIndex> index = orderedParIndex(recent);
    return index ? parIndexTenths(*index) : noIndex;
}

// -1, 0 or 1 as a is lower than, equal to or higher than b.
int compared(std::int64_t a, std::int64_t b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

}  // namespace

void startSharedDays(SharedDays& days, std::size_t players) {
    days.players = players;
    days.firstTotals.clear();
    days.indexBefore.clear();
    days.recent.assign(players, OrderedDifferentials{});
    // First above last means no day yet; noteDayRound tests for it to set the first day outright.
    days.firstDay = 1;
    days.lastDay = 0;
}

void addRoundToSharedDays(SharedDays& days, std::size_t player, RecordedRound round,
                          const DifferentialPars& pars) {
    // The total is the full gross score, while the differential counts each hole only up to its
    // cap.
    noteDayRound(days, {recordedYear(round), recordedMonth(round), recordedDay(round)}, player,
                 recordedOutSum(round) + recordedInSum(round), parDifferential(round, pars));
}

void noteDayRound(SharedDays& days, const RoundDate& date, std::size_t player, std::uint32_t total,
                  std::int32_t differential) {
    if (days.players < 2 || player >= days.players) {
        return;
    }
    OrderedDifferentials& recent = days.recent[player];
    if (isCalendarDate(date)) {
        // The tables are made for the whole calendar at the first dated round, so they never grow
        // with the archive.
        if (days.firstTotals.empty()) {
            const auto slots = static_cast<std::size_t>(calendarYears * daysOfYear) * days.players;
            days.firstTotals.assign(slots, noRound);
            days.indexBefore.assign(slots, noIndex);
        }
        const std::size_t day = dayIndex(date);
        days.firstDay = days.firstDay > days.lastDay ? day : std::min(days.firstDay, day);
        days.lastDay = std::max(days.lastDay, day);
        const std::size_t slot = day * days.players + player;
        // A later round on the same day leaves the slot alone and only feeds the index below.
        if (days.firstTotals[slot] == noRound) {
            // Capped at 0xFFFE, so that no total can pass for noRound.
            days.firstTotals[slot] =
                static_cast<std::uint16_t>(std::min<std::uint32_t>(total, noRound - 1));
            days.indexBefore[slot] = indexTenths(recent);
        }
    }
    // Comes after the index is read, so that a round never counts in its own net comparison;
    // rounds off the calendar are added here too.
    addOrderedDifferential(recent, differential);
}

void keepDaysOfPlayers(SharedDays& days, const std::vector<std::size_t>& kept) {
    // Gathered before anything else changes, because startSharedDays below empties days.recent.
    std::vector<OrderedDifferentials> recent;
    recent.reserve(kept.size());
    for (const std::size_t player : kept) {
        recent.push_back(player < days.recent.size() ? days.recent[player]
                                                     : OrderedDifferentials{});
    }
    const std::size_t before = days.players;
    if (kept.size() < 2 || days.firstTotals.empty()) {
        // Fewer than two players share no day: their rounds are never noted.
        startSharedDays(days, kept.size());
        // No dated round yet, but undated ones may already have added differentials, which later
        // indexes need.
        if (kept.size() >= 2) {
            days.recent = std::move(recent);
        }
        return;
    }
    // Day by day from the first, each day's slots moved down to the kept players' places.
    const std::size_t slots = days.firstTotals.size() / before;
    std::vector<std::uint16_t> totals(before);
    std::vector<std::int32_t> indexes(before);
    for (std::size_t day = 0; day < slots; ++day) {
        // The day is copied out first because kept may be in any order: with kept = {1, 0},
        // writing place 0 directly would destroy the total place 1 still needs. Working forward in
        // place is sound while no more players are kept than there were, as a day's new slots then
        // never reach past its old ones.
        std::copy_n(days.firstTotals.begin() + static_cast<std::ptrdiff_t>(day * before), before,
                    totals.begin());
        std::copy_n(days.indexBefore.begin() + static_cast<std::ptrdiff_t>(day * before), before,
                    indexes.begin());
        for (std::size_t k = 0; k < kept.size(); ++k) {
            days.firstTotals[day * kept.size() + k] = totals[kept[k]];
            days.indexBefore[day * kept.size() + k] = indexes[kept[k]];
        }
    }
    days.firstTotals.resize(slots * kept.size());
    days.indexBefore.resize(slots * kept.size());
    days.recent = std::move(recent);
    days.players = kept.size();
}

std::vector<HeadToHead> headToHeads(const SharedDays& days, const std::vector<PlayerPair>& pairs) {
    std::vector<HeadToHead> results(pairs.size());
    if (days.firstTotals.empty()) {
        return results;
    }
    // Newest first, so that the last days are the first met; only the days that hold a round,
    // each read once for all the pairs.
    for (std::size_t day = days.lastDay + 1; day-- > days.firstDay;) {
        const std::uint16_t* totals = days.firstTotals.data() + day * days.players;
        const std::int32_t* indexes = days.indexBefore.data() + day * days.players;
        for (std::size_t p = 0; p < pairs.size(); ++p) {
            const std::uint16_t totalA = totals[pairs[p].first];
            const std::uint16_t totalB = totals[pairs[p].second];
            if (totalA == noRound || totalB == noRound) {
                continue;
            }
            HeadToHead& result = results[p];
            const int gross = compared(totalA, totalB);
            ++result.days;
            result.wins += gross < 0 ? 1 : 0;
            result.ties += gross == 0 ? 1 : 0;
            result.losses += gross > 0 ? 1 : 0;
            const std::int32_t indexA = indexes[pairs[p].first];
            const std::int32_t indexB = indexes[pairs[p].second];
            if (indexA != noIndex && indexB != noIndex) {
                // Scaled to tenths to stay in whole numbers: 85 with index 12.5 is 850 - 125 = 725
                // and beats 80 with index 6.0, 800 - 60 = 740, though it loses in gross.
                const int net = compared(std::int64_t{totalA} * 10 - indexA,
                                         std::int64_t{totalB} * 10 - indexB);
                ++result.netDays;
                result.netWins += net < 0 ? 1 : 0;
                result.netTies += net == 0 ? 1 : 0;
                result.netLosses += net > 0 ? 1 : 0;
            }
            if (result.lastDays.size() < headToHeadLastDays) {
                result.lastDays.push_back(SharedDay{dateOfIndex(day), totalA, totalB});
            }
        }
    }
    return results;
}

HeadToHead headToHead(const SharedDays& days, std::size_t first, std::size_t second) {
    // There is one result per pair even without any rounds, so front() exists and is then all
    // zeros.
    return headToHeads(days, {{first, second}}).front();
}

// The days two players shared.
#include "tarnwick/figures/head_to_head.h"

#include <algorithm>

namespace {

constexpr std::uint16_t noRound = 0xFFFF;
constexpr std::int32_t firstYear = 1980;
constexpr std::int32_t daysOfMonth = 31;
constexpr std::int32_t daysOfYear = 12 * daysOfMonth;
constexpr std::int32_t calendarYears = 2107 - firstYear + 1;

// Every stored date on the calendar has a day of its own, 31 to a month.
std::size_t dayIndex(const RoundDate& date) {
    return static_cast<std::size_t>((date.year - firstYear) * daysOfYear +
                                    (date.month - 1) * daysOfMonth + date.day - 1);
}

RoundDate dateOfIndex(std::size_t index) {
    const auto day = static_cast<std::int32_t>(index);
    return {static_cast<std::uint16_t>(firstYear + day / daysOfYear),
            static_cast<std::uint16_t>(day % daysOfYear / daysOfMonth + 1),
            static_cast<std::uint16_t>(day % daysOfMonth + 1)};
}

}  // namespace

void startSharedDays(SharedDays& days, std::size_t players) {
    days.players = players;
    days.firstTotals.clear();
}

void noteDayRound(SharedDays& days, const RoundDate& date, std::size_t player,
                  std::uint32_t total) {
    if (days.players < 2 || player >= days.players || !isCalendarDate(date)) {
        return;
    }
    if (days.firstTotals.empty()) {
        days.firstTotals.assign(static_cast<std::size_t>(calendarYears * daysOfYear) * days.players,
                                noRound);
    }
    std::uint16_t& first = days.firstTotals[dayIndex(date) * days.players + player];
    if (first == noRound) {
        first = static_cast<std::uint16_t>(std::min<std::uint32_t>(total, noRound - 1));
    }
}

HeadToHead headToHead(const SharedDays& days, std::size_t first, std::size_t second) {
    HeadToHead result;
    if (days.firstTotals.empty()) {
        return result;
    }
    const std::size_t count = days.firstTotals.size() / days.players;
    for (std::size_t day = 0; day < count; ++day) {
        const std::uint16_t a = days.firstTotals[day * days.players + first];
        const std::uint16_t b = days.firstTotals[day * days.players + second];
        if (a == noRound || b == noRound) {
            continue;
        }
        ++result.days;
        result.wins += a < b ? 1 : 0;
        result.ties += a == b ? 1 : 0;
        result.losses += a > b ? 1 : 0;
        result.lastDays.insert(result.lastDays.begin(), SharedDay{dateOfIndex(day), a, b});
        if (result.lastDays.size() > headToHeadLastDays) {
            result.lastDays.pop_back();
        }
    }
    return result;
}

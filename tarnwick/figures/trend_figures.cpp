// A player's periods.
#include "tarnwick/figures/trend_figures.h"

#include "common/number_text.h"
#include "tarnwick/rounds/round_dates.h"

void addRoundToTrend(PlayerTrend& trend, TrendPeriod by, const RoundRecord& round,
                     const HoleCard& pars) {
    addRoundToSummary(trend.all, round, pars);
    const RoundDate date{round.tag.year, round.tag.month, round.tag.day};
    if (!isCalendarDate(date)) {
        return;
    }
    const std::int32_t key = by == TrendPeriod::year ? date.year : monthKey(date);
    if (trend.lastPeriod == nullptr || key != trend.lastKey) {
        trend.lastPeriod = &trend.periods[key];  // map entries stay where they are
        trend.lastKey = key;
    }
    addRoundToSummary(trend.lastPeriod->rounds, round, pars);
    trend.lastPeriod->indexAfter = trend.all.recent;
}

std::string periodText(TrendPeriod by, std::int32_t key) {
    if (by == TrendPeriod::year) {
        return std::to_string(key);
    }
    return isoDate(monthOfKey(key)).substr(0, 7);
}

std::optional<ParIndex> periodIndex(const PeriodFigures& period) {
    return parIndex(period.indexAfter);
}

std::int64_t periodAverageTenths(const PeriodFigures& period) {
    return roundedQuotient(static_cast<std::int64_t>(period.rounds.totalSum),
                           static_cast<std::int64_t>(period.rounds.rounds), 1);
}

// A player's periods.
#include "tarnwick/figures/trend_figures.h"

#include "common/number_text.h"
#include "tarnwick/rounds/round_dates.h"

namespace {

// The period of the key, made when the player has none so far before or after it.
PeriodFigures& periodOf(PlayerTrend& trend, std::int32_t key) {
    if (trend.periods.empty()) {
        trend.firstKey = key;
    } else if (key < trend.firstKey) {
        // Fills the gap in front with empty periods, so that periods[key - firstKey] still holds:
        // with firstKey 1992, a round of 1990 inserts two and firstKey becomes 1990.
        trend.periods.insert(trend.periods.begin(), static_cast<std::size_t>(trend.firstKey - key),
                             PeriodFigures{});
        trend.firstKey = key;
    }
    const auto at = static_cast<std::size_t>(key - trend.firstKey);
    if (at >= trend.periods.size()) {
        // Periods skipped on the way stay at zero rounds, which appendTrendRows passes over.
        trend.periods.resize(at + 1);
    }
    return trend.periods[at];
}

}  // namespace

void addRoundToTrend(PlayerTrend& trend, TrendPeriod by, RecordedRound round,
                     const DifferentialPars& pars) {
    const RoundDate date{recordedYear(round), recordedMonth(round), recordedDay(round)};
    const bool dated = isCalendarDate(date);
    // The 0 of an undated round is a mere filler: it is never used to find a period.
    const std::int32_t key = !dated ? 0 : by == TrendPeriod::year ? date.year : monthKey(date);
    // This must run before the round's differential is added below, or the old period's index
    // would include a round played outside it. An undated round ends the run too. If the player
    // comes back to a period later, the next snapshot replaces the earlier one.
    if (trend.inPeriod && (!dated || key != trend.lastKey)) {
        // The first round after the last period's run: the index after that run stands.
        finishTrend(trend);
    }
    const std::uint32_t total = recordedOutSum(round) + recordedInSum(round);
    addTotalToSummary(trend.all, total, date);
    addDifferential(trend.all.recent, parDifferential(round, pars));
    if (!dated) {
        return;
    }
    // The period is looked up once for each run; later rounds of the run reuse the pointer.
    if (!trend.inPeriod) {
        trend.inPeriod = true;
        trend.lastKey = key;
        trend.lastPeriod = &periodOf(trend, key);
    }
    addTotalToSummary(trend.lastPeriod->rounds, total, date);
}

void finishTrend(PlayerTrend& trend) {
    // Clearing the flag makes a second call do nothing, and a trend with no open run is left
    // alone. Without the call after the last round, the final run's index would be missing from
    // its period.
    if (trend.inPeriod) {
        trend.lastPeriod->indexAfter = trend.all.recent;
        trend.inPeriod = false;
    }
}

std::string periodText(TrendPeriod by, std::int32_t key) {
    if (by == TrendPeriod::year) {
        return std::to_string(key);
    }
    // The first seven characters of the ISO date are the year and month, as in "1991-07".
    return isoDate(monthOfKey(key)).substr(0, 7);
}

void appendTrendRows(std::vector<TrendRow>& rows, const std::string& name,
                     const PlayerTrend& trend) {
    std::optional<std::int64_t> averageBefore;
    std::optional<std::int32_t> indexBefore;
    bool first = true;
    for (std::size_t at = 0; at < trend.periods.size(); ++at) {
        const PeriodFigures& period = trend.periods[at];
        if (period.rounds.rounds == 0) {
            continue;
        }
        TrendRow& row = rows.emplace_back();
        // The row points at the caller's name and into trend.periods, so both must outlive the
        // rows and stay unchanged.
        row.name = &name;
        row.key = trend.firstKey + static_cast<std::int32_t>(at);
        row.period = &period;
        row.index = parIndex(period.indexAfter);
        // The average as summaryAverage rounds it, and the index as parIndexText does.
        const std::int64_t average =
            roundedQuotient(static_cast<std::int64_t>(period.rounds.totalSum),
                            static_cast<std::int64_t>(period.rounds.rounds), 1);
        const std::optional<std::int32_t> index =
            row.index ? std::optional<std::int32_t>(parIndexTenths(*row.index)) : std::nullopt;
        // Changes are taken between rounded figures, so they agree with what is shown: averages of
        // 73.04 and 72.96 both round to 73.0 and give a change of 0. The comparison is with the
        // last period that had rounds, even across a gap.
        if (!first) {
            row.averageChange = average - *averageBefore;
            if (index && indexBefore) {
                row.indexChange = std::int64_t{*index} - *indexBefore;
            }
        }
        first = false;
        averageBefore = average;
        // A period without an index clears the earlier one, so the next period shows no index
        // change either.
        indexBefore = index;
    }
}

// The first chart of the page, scoring over time: each round's total as a point in the
// player's colour on the time axis (time_axis.h), the rounds that entered a Hall of Fame
// club ringed, a moving average per player, and the course par as a reference line over
// them; for archives too large to draw round by round, each player's average of each
// month and of the twelve months up to it. Under it, the average total of each year per
// player, with the averages, best and worst rounds of CARDBOOK's totals report.
#pragma once

#include <string>

#include "tarnwick/chart/chart_figures.h"
#include "tarnwick/chart/time_axis.h"

// Rounds in the moving average of the round-by-round chart, and months in that of the
// monthly chart.
inline constexpr std::size_t movingAverageRounds = 10;
inline constexpr int movingAverageMonths = 12;

void appendScoringSection(std::string& page, const ChartFigures& figures);
// The time axis of the scoring chart, which the index chart shares: the days of its marks
// (the rounds, or the middle of the months) over the plot.
TimeAxis scoringTimeAxis(const ChartFigures& figures);
// The day a month's mark stands on.
std::int32_t monthMarkDay(std::int32_t monthKey);

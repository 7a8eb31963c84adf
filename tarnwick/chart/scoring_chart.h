// The first chart of the page, scoring over time: each round's total as a point in the
// player's colour on the time axis (time_axis.h), the rounds that entered a Hall of Fame
// club ringed, a moving average per player, and the course par as a reference line over
// them; for archives too large to draw round by round, each player's average of each
// month (of each quarter or year, when the months are too many) and of the twelve months
// up to it. Under it, the average total of each year per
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
// The day a month's mark stands on, and that of a period of months from the first.
std::int32_t monthMarkDay(std::int32_t monthKey);
std::int32_t periodMarkDay(std::int32_t firstMonth, int months);
// The most marks of months the monthly chart draws for all its players together; above
// it each mark stands for a quarter, or a year, so that the page stays small.
inline constexpr std::size_t mostMonthMarks = 4000;

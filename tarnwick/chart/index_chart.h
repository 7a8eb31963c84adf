// The chart of the index against par over time: each charted player's index after each of
// their rounds from the third on (par_index.h), as a line on the time axis of the scoring
// chart, with par, an index of 0, as a dashed line over them; for archives too large to
// draw round by round, the index after the last round of each month. Under it, each
// player's index at the end of each year and now.
#pragma once

#include <string>

#include "tarnwick/chart/chart_figures.h"

void appendIndexSection(std::string& page, const ChartFigures& figures);

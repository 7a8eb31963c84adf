// The fourth chart of the page, the weather: for each player a small heat map of the
// average total by wind band and course condition, as CARDBOOK's Averages section has
// them, with the figure and the number of rounds written in each cell and the colour
// saying how far the cell lies from the player's own average. Under it, the same
// figures as a table.
#pragma once

#include <string>

#include "golf/stats/stats_totals.h"
#include "tarnwick/chart/chart_figures.h"

// The cell of a condition (0 to 2, or conditionCount for all) and a wind band (1 to 3, or
// 0 for all): CARDBOOK's cells, and its row and column totals.
TotalsCell weatherCell(const StatsTotals& totals, int condition, int band);

void appendWeatherSection(std::string& page, const ChartFigures& figures);

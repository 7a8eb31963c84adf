// The Players section of the chart page: for each charted player the rounds, the average,
// the best and worst total with their days and the index against par, the figures of
// tarnwick players for the same rounds, with what the index is and that it is no official
// handicap; and head to head for each pair of charted players.
#pragma once

#include <string>

#include "tarnwick/chart/chart_figures.h"

void appendPlayersSection(std::string& page, const ChartFigures& figures);

// The third chart of the page, score classes per hole: for each player a strip of 18
// stacked bars, each the player's rounds on that hole split into eagles or better,
// birdies, pars, bogeys, and double bogeys or worse, as shares of the rounds, drawn twice:
// for a wide screen and, with narrower bars, for a phone. Under it,
// the same shares in per cent. The counts are CARDBOOK's score-class counters; its
// "others" are split into eagles or better and double bogeys or worse.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tarnwick/chart/chart_figures.h"
#include "tarnwick/chart/chart_style.h"

// How many of the player's rounds finished the hole in each class, best first.
std::array<std::int64_t, chartClassCount> chartClassCounts(const PlayerFigures& player, int hole);

void appendScoreClassesSection(std::string& page, const ChartFigures& figures);

// The second chart of the page, the holes: each hole's average strokes over par as bars
// grouped by player, with the par of each hole marked under it and each player's three
// hardest holes named, as CARDBOOK's handicap ranking orders them, drawn twice: the 18
// holes in a row for a wide screen, the front nine over the back nine for a phone. Under
// it, the average of each hole and nine per player, as the totals report prints them.
#pragma once

#include <string>

#include "tarnwick/chart/chart_figures.h"

void appendHolesSection(std::string& page, const ChartFigures& figures);

// The holes of ranks 1 to 3 of a player whose holes are ranked (finishChartFigures).
std::vector<int> hardestHoles(const PlayerFigures& player);

// tarnwick versus COURSE [-p NAME]... [--since DAY] [--until DAY] [--last N]
// [--format text|csv|json]: head to head for each pair of the chosen players, the chart
// page's own (figures/head_to_head.h): the days both played, each one's first round of the
// day, won, tied and lost by total from the first player's side, gross and net of each
// one's index before the day, and the last five such days. Without -p, the players are the
// chart's: the ones with most rounds among those chosen (chart/chart_figures.h), counted by
// the chart's tally (figures/player_tally.h).
#pragma once

#include <string>

#include "tarnwick/rounds/round_filter.h"

namespace CLI {
class App;
}

struct VersusOptions {
    std::string course;
    RoundFilterOptions rounds;
    std::string format = "text";
};

void addVersusOptions(CLI::App& command, VersusOptions& options);
int runVersusCommand(const VersusOptions& options);

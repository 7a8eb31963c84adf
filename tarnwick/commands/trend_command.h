// tarnwick trend COURSE [--by year|month] [-p NAME]... [--since DAY] [--until DAY]
// [--last N] [--format text|csv|json]: for each player (one per name as stored, most rounds
// first) and each year or month with rounds, the rounds, the average, the best total and the
// index against par after the player's last round of the period, with the change of the
// average and of the index against the player's period before (figures/trend_figures.h).
#pragma once

#include <string>

#include "tarnwick/rounds/round_filter.h"

namespace CLI {
class App;
}

struct TrendOptions {
    std::string course;
    std::string by = "year";
    RoundFilterOptions rounds;
    std::string format = "text";
};

void addTrendOptions(CLI::App& command, TrendOptions& options);
int runTrendCommand(const TrendOptions& options);

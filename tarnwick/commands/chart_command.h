// tarnwick chart COURSE [-p NAME]... [--since DAY] [--until DAY] [--last N] [-o FILE]: the
// rounds that the common options choose (round_filter.h) as pictures, in one self-contained HTML
// page (tarnwick/chart/chart_page.h) that a browser opens offline and that prints on one or two
// pages. The page goes to COURSE.html beside the archive, or to FILE, replaced whole as the reports
// are; -o - writes it to standard output. Nothing is written when the command is refused; what was
// written is said as a message.
#pragma once

#include <string>

#include "tarnwick/rounds/round_filter.h"

namespace CLI {
class App;
}

struct ChartOptions {
    std::string course;
    // At most eight players; none: the six with most rounds among those chosen.
    RoundFilterOptions rounds;
    std::string output;  // empty: COURSE.html; "-": standard output
};

void addChartOptions(CLI::App& command, ChartOptions& options);
int runChartCommand(const ChartOptions& options);

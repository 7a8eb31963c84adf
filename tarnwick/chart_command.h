// tarnwick chart COURSE [--player NAME]... [--since YYYY-MM-DD] [-o FILE]: the archive as
// pictures, in one self-contained HTML page (tarnwick/chart/chart_page.h) that a browser
// opens offline and that prints on one or two pages. The page goes to COURSE.html beside
// the archive, or to FILE, replaced whole as the reports are; -o - writes it to standard
// output. Nothing is written when the command is refused.
#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
}

struct ChartOptions {
    std::string course;
    std::vector<std::string> players;  // at most four, letter case aside; none: the four
                                       // with most rounds
    std::string since;                 // empty: every round; else YYYY-MM-DD
    std::string output;                // empty: COURSE.html; "-": standard output
};

CLI::App* addChartCommand(CLI::App& app, ChartOptions& options);
int runChartCommand(const ChartOptions& options);

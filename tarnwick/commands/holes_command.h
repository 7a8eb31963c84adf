// tarnwick holes COURSE [-p NAME]... [--since DAY] [--until DAY] [--last N]
// [--format text|csv|json]: for each hole 1 to 18, of all the chosen players together and
// then of each of them (one per name as stored, most rounds first): the par, the rounds,
// the average strokes and the average to par, how many rounds ended the hole in each of the
// five score classes, and the hole's rank of difficulty, all as CARDBOOK's totals report
// and the chart page make them for the same rounds (figures/hole_tally.h). The text marks
// each player's three hardest holes.
#pragma once

#include <string>

#include "tarnwick/rounds/round_filter.h"

namespace CLI {
class App;
}

struct HolesOptions {
    std::string course;
    RoundFilterOptions rounds;
    std::string format = "text";
};

void addHolesOptions(CLI::App& command, HolesOptions& options);
int runHolesCommand(const HolesOptions& options);

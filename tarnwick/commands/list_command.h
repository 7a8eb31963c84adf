// tarnwick list COURSE [-p NAME]... [--since DAY] [--until DAY] [--last N] [--ids]: the
// table of the stored rounds that the common options choose (round_filter.h), on standard
// output; with --ids, a column of each round's id (round_id.h).
#pragma once

#include <string>

#include "tarnwick/rounds/round_filter.h"

namespace CLI {
class App;
}

struct ListOptions {
    std::string course;
    RoundFilterOptions rounds;
    bool ids = false;
};

void addListOptions(CLI::App& command, ListOptions& options);
int runListCommand(const ListOptions& options);

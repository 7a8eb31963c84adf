// tarnwick list COURSE [-p NAME]... [--since DAY] [--until DAY] [--last N] [--ids]
// [--best N | --worst N] [--format text|csv|json]: the table of the stored rounds that the
// common options choose (round_filter.h), on standard output; with --ids, a column of each
// round's id (round_id.h). --best N and --worst N keep the N chosen rounds of the lowest or
// highest totals, in the order of their totals (ranked_rounds.h). CSV and JSON hold the
// table's columns with each round's number and id (export/round_rows.h).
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
    std::string best;   // empty: not asked for
    std::string worst;  // empty: not asked for
    std::string format = "text";
};

void addListOptions(CLI::App& command, ListOptions& options);
int runListCommand(const ListOptions& options);

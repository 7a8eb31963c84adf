// tarnwick players COURSE [-p NAME]... [--since DAY] [--until DAY] [--last N]
// [--format text|csv|json]: each player's rounds, average, best and worst total with their
// days, and index against par (tarnwick/figures/player_listing.h), on standard output, one entry
// per stored name, the player with most rounds first (the earlier of the archive first on
// equal counts). The common options (round_filter.h) choose the rounds each figure is made
// of.
#pragma once

#include <string>

#include "tarnwick/rounds/round_filter.h"

namespace CLI {
class App;
}

struct PlayersOptions {
    std::string course;
    RoundFilterOptions rounds;
    std::string format = "text";
};

void addPlayersOptions(CLI::App& command, PlayersOptions& options);
int runPlayersCommand(const PlayersOptions& options);

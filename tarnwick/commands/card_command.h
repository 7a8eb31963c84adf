// tarnwick card COURSE ROUND [-p NAME]... [--since DAY] [--until DAY] [--last N]
// [--format text|csv|json]: one stored round hole by hole, named by its number or its id
// (round_id.h): the par, strokes, strokes against par and score class of each hole, OUT,
// IN, the total and the score to par, the Hall of Fame clubs the round entered (CARDBOOK's
// rules, figures/round_clubs.h), and beside each hole the player's average on it over the
// player's chosen rounds (figures/hole_tally.h): the rounds that the common options choose
// of the round's player, all of them by default.
#pragma once

#include <string>

#include "tarnwick/rounds/round_filter.h"

namespace CLI {
class App;
}

struct CardOptions {
    std::string course;
    std::string round;
    RoundFilterOptions rounds;
    std::string format = "text";
};

void addCardOptions(CLI::App& command, CardOptions& options);
int runCardCommand(const CardOptions& options);

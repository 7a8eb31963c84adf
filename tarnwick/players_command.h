// tarnwick players COURSE [-p NAME]... [--since YYYY-MM-DD] [--until YYYY-MM-DD]
// [--format text|csv|json]: each player's rounds, average, best and worst total with their
// days, and index against par (tarnwick/player_listing.h), on standard output, one entry
// per stored name, the player with most rounds first (the earlier of the archive first on
// equal counts). The names and the dates choose the rounds each figure is made of.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cardbook/files/records_file.h"
#include "tarnwick/chart/chart_dates.h"

namespace CLI {
class App;
}

struct PlayersOptions {
    std::string course;
    std::vector<std::string> players;  // none: every player
    std::string since;                 // empty: from the first round; else YYYY-MM-DD
    std::string until;                 // empty: to the last round; else YYYY-MM-DD
    std::string format = "text";
};

CLI::App* addPlayersCommand(CLI::App& app, PlayersOptions& options);
int runPlayersCommand(const PlayersOptions& options);

// The one rule by which players takes a typed name to a stored one: equal in capitals
// (the letters a to z), as chart matches names.
bool playersNameMatches(std::string_view typed, std::string_view stored);

// The days whose rounds players reads, both ends included; none: no bound.
struct PlayersDates {
    std::optional<RoundDate> since;
    std::optional<RoundDate> until;
};
// The one rule by which players chooses a round by its date: the stored date compared
// field by field, as chart's --since compares it.
bool playersDateSelected(const PlayersDates& dates, const RoundTag& tag);

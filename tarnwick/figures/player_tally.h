// The chart's count of every player's rounds, for choosing the six with most when no
// player is named, in memory that does not grow with the number of names. Each name is
// counted by its key (common/player_names.h) in a table of at most tallyTableLimit entries. When an
// archive has more names than that, the names are split by their key's hash into as many parts as
// it takes and each part is counted in a pass of its own over the rounds; between the passes only
// the players with most rounds so far are kept (at most maxCharted + maxListedOthers of them), so
// that the result is exact: the same players, counts and order as counting every name at once.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/player_names.h"

// One counted name.
struct TallyEntry {
    PlayerKey key{};
    std::uint64_t spelling = 0;    // the name as stored in its first round (packedStoredName)
    std::uint64_t rounds = 0;      // 0: a free slot of the table
    std::uint64_t firstRound = 0;  // the place of that first round among the counted ones
};

// How many players the result keeps beside the charted ones, with their counts, for the
// page to name; the others are only counted.
inline constexpr std::size_t maxListedOthers = 1000;
// The largest table of one pass: 14 MiB, filled up to three quarters.
inline constexpr std::size_t tallyTableLimit = std::size_t{1} << 18;

struct PlayerTally {
    std::size_t keep = 0;  // how many leaders to keep (the charted and the listed others)
    std::size_t tableLimit = tallyTableLimit;
    std::vector<TallyEntry> table;  // open addressing on the key's hash; a power of 2 long
    std::size_t used = 0;
    std::uint64_t parts = 1;          // the names are split into this many parts, a power of 2
    std::uint64_t part = 0;           // the part this pass counts
    bool overflowed = false;          // the part has more names than the table takes
    std::uint64_t missed = 0;         // rounds of the part not counted since the overflow
    std::uint64_t roundsCounted = 0;  // rounds given to this pass
    // The players with most rounds in the parts counted so far, most first, the earlier
    // first on equal counts; and the number of names in those parts.
    std::vector<TallyEntry> leaders;
    std::uint64_t names = 0;
    StoredNameKeys nameKeys;  // the key of each spelling, made once
};

// Starts a tally that keeps the keep players with most rounds.
void beginTally(PlayerTally& tally, std::size_t keep);
// Counts a round of the named player (the rounds in the order of the archive).
void tallyRound(PlayerTally& tally, std::string_view name);
// Counts at once rounds of a player, the first of them the firstRound-th (from 0) of the
// rounds given to the pass, as tallyRound counts each: for a walk that counted the rounds
// of its first few players itself and then meets more, which sets roundsCounted to the
// rounds it has seen once it has handed on each player's.
void tallyRounds(PlayerTally& tally, const PlayerKey& key, std::uint64_t spelling,
                 std::uint64_t rounds, std::uint64_t firstRound);
// Ends a pass over the rounds. Returns true when another pass is to count the rest of the
// names (the rounds are then to be given again, all of them, from the first); false when
// the leaders and the number of names are final.
bool endTallyPass(PlayerTally& tally);

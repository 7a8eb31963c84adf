// The chosen rounds of the lowest totals (list --best N) or of the highest (list --worst
// N): rounds are offered in the order of the archive and the N first by total are kept,
// the earlier round first on equal totals, so that the room they take is N rounds however
// long the archive. Pure: rounds in, rounds out.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "golf/files/records_file.h"
#include "tarnwick/rounds/round_id.h"

enum class RoundRank { best, worst };

// A kept round: its record's bytes, its number and its id (when the walk made ids).
struct RankedRound {
    std::uint32_t total = 0;
    std::uint64_t number = 0;
    RoundId id;
    std::array<std::uint8_t, roundRecordSize> record{};
};

struct RankedRounds {
    RoundRank rank = RoundRank::best;
    std::uint64_t wanted = 0;
    // Whether a round's id is its key alone (roundKey), made when the round is kept, for a
    // walk without ids: the places are found afterwards (roundKeyPlaces).
    bool keyed = false;
    // A heap whose top is the kept round that ranks last, which a better one replaces.
    std::vector<RankedRound> kept;
};

void beginRankedRounds(RankedRounds& ranked, RoundRank rank, std::uint64_t wanted, bool keyed);
// The round is read from its record; the id is kept as given unless the ranking is keyed.
void offerRankedRound(RankedRounds& ranked, std::uint64_t number, const RoundId& id,
                      RecordedRound round);
// The kept rounds in the order of their rank: the best (or worst) total first, and on equal
// totals in the order of the archive. Empties the ranking.
std::vector<RankedRound> takeRankedRounds(RankedRounds& ranked);

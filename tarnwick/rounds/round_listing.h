// The table of the rounds a walk selects (round_table.h), written out whole: list's data
// on standard output, and the rounds remove names before its question, a message on
// standard error.
#pragma once

#include <cstdint>
#include <vector>

#include "tarnwick/output/diagnostics.h"
#include "tarnwick/rounds/ranked_rounds.h"
#include "tarnwick/rounds/round_filter.h"

// Writes the header and a line for each round that the walk, just begun, yields; with the
// column of ids when the walk was begun with them.
void writeRoundListing(SelectedRounds& walk, LinesTo to);
// Writes the header and a line for each of the ranked rounds, in their order, as list's
// data; lastNumber is the archive's last round number, which sets the width of the numbers.
void writeRankedListing(const std::vector<RankedRound>& rounds, std::uint64_t lastNumber,
                        const HoleCard& pars, bool withIds);

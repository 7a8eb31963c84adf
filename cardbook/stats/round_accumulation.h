// Adding one included round to the statistics, and the two operations that add entries to
// round lists.
#pragma once

#include <cstdint>

#include "cardbook/files/records_file.h"
#include "cardbook/stats/stats_totals.h"

// Adds one included round; parCard is the records file's pars. A round that enters any
// list is kept once in totals.listedRounds.
void addRoundToTotals(StatsTotals& totals, const RoundRecord& round, const HoleCard& parCard);

// The caller offers a value only when it is not worse than the newest entry's, or when
// that is the placeholder. A different value, or the placeholder, empties the list first;
// the new entry becomes the newest, so equal values stand newest first. round is the
// round's index in the listed rounds.
void updateTieList(RoundList& list, std::int16_t value, std::uint32_t round);
void pushRoundNode(RoundList& list, std::int16_t value, std::uint32_t round);

// Adding one included round to the statistics, and the two operations that add nodes to
// round lists.
#pragma once

#include <cstdint>

#include "cardbook/files/records_file.h"
#include "cardbook/stats/stats_totals.h"

void addRoundToTotals(StatsTotals& totals, RoundRecord round, const HoleCard& parCard);

// The caller offers a value only when it is not worse than the head's. A different value
// (or the placeholder) empties the list first; the new node becomes the head.
void updateTieList(RoundListNode*& head, std::int16_t value, const RoundTag& tag);
void pushRoundNode(RoundListNode*& head, std::int16_t value, const RoundTag& tag);

// Adding one included round to the statistics, and the two operations that add nodes to
// round lists.
#pragma once

#include <cstdint>

#include "cardbook/files/records_file.h"
#include "cardbook/stats/stats_totals.h"

// Adds one included round; parCard is the records file's pars.
void addRoundToTotals(StatsTotals& totals, const RoundRecord& round, const HoleCard& parCard);

// The caller offers a value only when it is not worse than the head's, or when the head
// is the placeholder. A different value, or the placeholder, empties the list first and
// frees its nodes; the new node becomes the head, so equal values stand newest first.
// Both list operations stop the program with outOfMemory when no node can be allocated.
void updateTieList(RoundListNode*& head, std::int16_t value, const RoundTag& tag);
void pushRoundNode(RoundListNode*& head, std::int16_t value, const RoundTag& tag);
// Frees every node of the list and leaves it empty. CARDBOOK frees only the tie lists that
// a better value replaces; a program that keeps totals of its own frees them all.
void freeRoundList(RoundListNode*& head);

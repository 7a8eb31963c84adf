// Placeholder: replaced by the real implementation.
#include "cardbook/stats/stats_totals.h"
void resetTotals(StatsTotals&) {}
bool isPlaceholder(const RoundListNode*) { return false; }

// Placeholder: replaced by the real implementation.
#include "cardbook/stats/round_accumulation.h"
void addRoundToTotals(StatsTotals&, RoundRecord, const HoleCard&) {}
void updateTieList(RoundListNode*&, std::int16_t, const RoundTag&) {}
void pushRoundNode(RoundListNode*&, std::int16_t, const RoundTag&) {}

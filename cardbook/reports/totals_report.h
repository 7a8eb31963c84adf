// The totals report <course>.s: per-hole averages, handicap ranks and score classes, the
// nine and total averages with their best and worst rounds, and the Averages section.
#pragma once

#include "cardbook/files/records_file.h"
#include "cardbook/stats/stats_totals.h"

// Fills totals.handicapRank, hardest hole first, from the score sums and the pars.
void rankHandicaps(StatsTotals& totals, const HoleCard& parCard);

// Ranks the holes and writes <course>.s from the program-wide state.
void writeTotalsReport();

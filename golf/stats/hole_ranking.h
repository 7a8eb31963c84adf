// The ranking of the holes by difficulty, hardest first: the handicap column of CARDBOOK's
// totals report and the three hardest holes of tarnwick's chart, for the same rounds.
#pragma once

#include "golf/files/records_file.h"
#include "golf/stats/stats_totals.h"

// Fills totals.handicapRank, hardest hole first, from the score sums and the pars. The
// holes are compared exactly, by hole sum minus par times the rounds count; ties are
// settled by the exchange sort alone.
void rankHandicaps(StatsTotals& totals, const HoleCard& parCard);

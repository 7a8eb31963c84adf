// The statistics of an archive's rounds tallied in parts, each part from the starting state
// (on threads of their own, as CARDBOOK's walk over a large archive tallies them), put
// together in the order of the parts: the totals then hold exactly what one walk over all
// the rounds gives, the lists whose entries depend on the order of the rounds included.
#pragma once

#include "golf/stats/round_accumulation.h"
#include "golf/stats/stats_totals.h"

// Adds to totals what tallying later's rounds after totals' own would have added to them:
// the counts and sums (wrapping as the accumulation's do), the club lists' entries after
// totals' own, each tie list as the later rounds would have left it (their entries in place
// of totals' for a better value, after them for the same value), and the listed rounds
// that the entries taken stand for. later stays as it was.
void addLaterTotals(StatsTotals& totals, const StatsTotals& later);

// Adds the counts of another tally, made for the same pars, to the tally's.
void addScoreTally(ScoreTally& tally, const ScoreTally& other);

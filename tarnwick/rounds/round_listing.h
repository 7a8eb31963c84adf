// The table of the rounds a walk selects (round_table.h), written out whole: list's data
// on standard output, and the rounds remove names before its question, a message on
// standard error.
#pragma once

#include "tarnwick/output/diagnostics.h"
#include "tarnwick/rounds/round_filter.h"

// Writes the header and a line for each round that the walk, just begun, yields; with the
// column of ids when the walk was begun with them.
void writeRoundListing(SelectedRounds& walk, LinesTo to);

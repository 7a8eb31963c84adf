// Adding one included round to the statistics, and the two operations that add entries to
// round lists.
#pragma once

#include <cstdint>

#include "golf/files/records_file.h"
#include "golf/stats/stats_totals.h"

// Adds one included round; parCard is the records file's pars. A round that enters any
// list is kept once in totals.listedRounds.
void addRoundToTotals(StatsTotals& totals, const RoundRecord& round, const HoleCard& parCard);

// The caller offers a value only when it is not worse than the newest entry's, or when
// that is the placeholder. A different value, or the placeholder, empties the list first;
// the new entry becomes the newest, so equal values stand newest first. round is the
// round's index in the listed rounds.
void updateTieList(RoundList& list, std::int16_t value, std::uint32_t round);
void pushRoundNode(RoundList& list, std::int16_t value, std::uint32_t round);

// The same accumulation for the walk over a whole archive, which adds every round of it:
// the per-hole figures (score sums, score classes, par classes) are tallied as how often
// each score was made on each hole, one increment a hole, and go to the totals once, when
// the walk is done; what each hole score means for the club lists is looked up in a table
// made from the pars. The totals then hold exactly what addRoundToTotals gives for the
// same rounds.
inline constexpr int holeScoreValues = 256;  // a hole score is one byte of its record

// The rows of the holes are a little longer than the scores need: rows of exactly 1 or 2 KiB
// put the same score of several holes 4 KiB apart, which the processor takes for the same
// place, and a round's increments then wait on each other.
inline constexpr int tallyRowPadding = 16;

struct ScoreTally {
    // How many tallied rounds made each score on each hole (hole h at index h - 1).
    std::uint32_t timesMade[holeCount][holeScoreValues + tallyRowPadding] = {};
    // What each score on each hole tells the club lists, for the pars of the tally.
    std::uint64_t holeShapes[holeCount][holeScoreValues + tallyRowPadding] = {};
};

// Makes the table of the tally for the pars; nothing is tallied yet.
void prepareScoreTally(ScoreTally& tally, const HoleCard& parCard);
// Adds a round read in place from its record: everything but the per-hole figures goes to
// the totals at once, those into the tally. The totals get what addRoundToTotals gives for
// the round decodeRound makes of the record.
void tallyRecordedRound(StatsTotals& totals, ScoreTally& tally, RecordedRound round,
                        const HoleCard& parCard);
// Adds the tallied per-hole figures to the totals and empties the tally.
void addTallyToTotals(StatsTotals& totals, ScoreTally& tally, const HoleCard& parCard);
// Adds to the per-hole figures of the totals (the hole's score sum, its score class and its
// par class) a score made so many times on the hole: what addTallyToTotals adds for each
// score of its tally, for a count of the scores kept elsewhere.
void addHoleScoreTimes(StatsTotals& totals, int hole, std::int32_t score, std::uint64_t times,
                       const HoleCard& parCard);

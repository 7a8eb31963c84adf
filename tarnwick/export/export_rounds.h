// The rounds that tarnwick export writes, in every format: a walk over every record of the
// archive in the order of the file, in runs of rounds read together, each round given its
// number and its id (round_id.h, the same as in an export of the whole archive) and handed
// to the writer when the common options (round_filter.h) choose it. Every round is read and
// numbered, chosen or not, since its id depends on the rounds before it; the archive is
// read once before the walk for the keys that rounds may share.
//
// One walk over a run of records (nextChosenOfRun) serves every writer: the database's,
// which takes the rounds one by one on the main thread,
//
//     ExportWalk walk;
//     startExportWalk(walk, archive, filter);
//     while (const ExportRound* round = nextExportRound(walk)) { write *round }
//
// and the CSV's and JSON's, whose threads walk the runs of their batches
// (export_batches.h). The memory stays that of one run whatever the size of the archive.
#pragma once

#include <array>
#include <cstdint>

#include "tarnwick/archive/course_archive.h"
#include "tarnwick/export/export_fields.h"
#include "tarnwick/rounds/round_filter.h"
#include "tarnwick/rounds/round_id.h"

// The rounds read from the archive at once.
inline constexpr std::size_t exportRunRounds = 64;

// What chooses the rounds of an export: the filter, and a round of its own for the filter
// to read, so that each thread that chooses rounds has one.
struct ExportChoice {
    const RoundFilter* filter = nullptr;
    bool byPlayerOrDay = false;     // the filter names players or days
    std::uint64_t firstChosen = 1;  // the first of the last N, or 1
    RoundRecord decoded;
};

// The choice of the filter over the open archive (which it reads for --last).
void startExportChoice(ExportChoice& choice, CourseArchive& archive, const RoundFilter& filter);
// A run of records that follow each other in the archive, with their ids, walked from the
// first.
struct ExportRun {
    std::span<const std::uint8_t> records;
    std::span<const RoundId> ids;  // one for each record
    std::size_t next = 0;          // the record walked next
};

// Walks on to the run's next chosen round: each record walked is counted on from the
// number that round holds and viewed by round.record, and the first that the choice takes
// gets its texts made (prepareExportRound). False at the run's end.
bool nextChosenOfRun(ExportChoice& choice, ExportRun& run, ExportRound& round);

struct ExportWalk {
    CourseArchive* archive = nullptr;
    ExportChoice choice;
    RoundIds ids;
    std::array<std::uint8_t, exportRunRounds * roundRecordSize> records;  // the run read last
    std::array<RoundId, exportRunRounds> runIds;
    ExportRun run;
    ExportRound round;  // the round given last, and the number of the last round walked
};

// Starts the walk over the open, whole archive: reads it for the round ids and puts the
// file at round 1.
void startExportWalk(ExportWalk& walk, CourseArchive& archive, const RoundFilter& filter);
// The next chosen round, which stays as it is until the next call; nullptr after the last.
const ExportRound* nextExportRound(ExportWalk& walk);

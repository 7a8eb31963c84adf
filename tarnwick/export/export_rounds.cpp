// The walk of an export over the archive's rounds, a run at a time.
#include "tarnwick/export/export_rounds.h"

#include <algorithm>

namespace {

// Reads the next run of rounds and gives them their ids.
void readRun(ExportWalk& walk) {
    CourseArchive& archive = *walk.archive;
    const auto count = static_cast<std::size_t>(
        std::min<std::uint64_t>(exportRunRounds, archive.roundCount - walk.round.number));
    const std::span<std::uint8_t> records(walk.records.data(), count * roundRecordSize);
    readFileBytes(archive.file, records);
    const std::span<RoundId> ids(walk.runIds.data(), count);
    nextRoundIds(walk.ids, records, ids);
    walk.run = ExportRun{records, ids};
}

// Whether the choice takes the round whose record and number round holds; when it does,
// the round's texts are made, with the id given.
bool chooseExportRound(ExportChoice& choice, ExportRound& round, const RoundId& id) {
    if (round.number < choice.firstChosen) {
        return false;
    }
    if (choice.byPlayerOrDay) {
        decodeRound(round.record.bytes, choice.decoded);
        if (!roundPassesFilter(*choice.filter, choice.decoded)) {
            return false;
        }
    }
    prepareExportRound(round, id);
    return true;
}

}  // namespace

void startExportChoice(ExportChoice& choice, CourseArchive& archive, const RoundFilter& filter) {
    choice.filter = &filter;
    choice.byPlayerOrDay = !filter.players.empty() || filter.since || filter.until;
    choice.firstChosen = firstOfTheLastChosen(archive, filter);
}

bool nextChosenOfRun(ExportChoice& choice, ExportRun& run, ExportRound& round) {
    while (run.next < run.ids.size()) {
        const std::size_t at = run.next++;
        countExportRound(round);
        round.record = RecordedRound{std::span<const std::uint8_t, roundRecordSize>(
            run.records.data() + at * roundRecordSize, roundRecordSize)};
        if (chooseExportRound(choice, round, run.ids[at])) {
            return true;
        }
    }
    return false;
}

void startExportWalk(ExportWalk& walk, CourseArchive& archive, const RoundFilter& filter) {
    walk.archive = &archive;
    startExportChoice(walk.choice, archive, filter);
    walk.run = ExportRun{};
    walk.round = ExportRound{};
    startRoundIds(walk.ids, archive);
}

const ExportRound* nextExportRound(ExportWalk& walk) {
    while (!nextChosenOfRun(walk.choice, walk.run, walk.round)) {
        if (walk.round.number == walk.archive->roundCount) {
            return nullptr;
        }
        readRun(walk);
    }
    return &walk.round;
}

// The walk of an export over the archive's rounds, a run at a time.
#include "tarnwick/export/export_rounds.h"

#include <algorithm>

namespace {

// Reads the next run of rounds and makes the texts of those that are chosen.
void readRun(ExportWalk& walk) {
    CourseArchive& archive = *walk.archive;
    const auto count = static_cast<std::size_t>(
        std::min<std::uint64_t>(exportRunRounds, archive.roundCount - walk.counted.number));
    const std::span<std::uint8_t> records(walk.run.data(), count * roundRecordSize);
    readFileBytes(archive.file, records);
    nextRoundIds(walk.ids, records, std::span(walk.runIds.data(), count));
    walk.chosenRounds = 0;
    walk.nextChosen = 0;
    for (std::size_t i = 0; i < count; ++i) {
        countExportRound(walk.counted);
        ExportRound& round = walk.chosen[walk.chosenRounds];
        round.record = RecordedRound{std::span<const std::uint8_t, roundRecordSize>(
            walk.run.data() + i * roundRecordSize, roundRecordSize)};
        round.number = walk.counted.number;
        round.numberDigits = walk.counted.numberDigits;
        if (chooseExportRound(walk.choice, round, walk.runIds[i])) {
            ++walk.chosenRounds;
        }
    }
}

}  // namespace

void startExportChoice(ExportChoice& choice, CourseArchive& archive, const RoundFilter& filter) {
    choice.filter = &filter;
    choice.byPlayerOrDay = !filter.players.empty() || filter.since || filter.until;
    choice.firstChosen = firstOfTheLastChosen(archive, filter);
}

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

void startExportWalk(ExportWalk& walk, CourseArchive& archive, const RoundFilter& filter) {
    walk.archive = &archive;
    startExportChoice(walk.choice, archive, filter);
    walk.counted = ExportRound{};
    walk.chosenRounds = 0;
    walk.nextChosen = 0;
    startRoundIds(walk.ids, archive);
}

const ExportRound* nextExportRound(ExportWalk& walk) {
    while (walk.nextChosen == walk.chosenRounds) {
        if (walk.counted.number == walk.archive->roundCount) {
            return nullptr;
        }
        readRun(walk);
    }
    return &walk.chosen[walk.nextChosen++];
}

// The batches of an export: filled and handed back by the main thread, formatted by the
// workers, each batch's state changed under the one mutex.
#include "tarnwick/export_batches.h"

#include <algorithm>

#include "tarnwick/json_rounds.h"

namespace {

// Rounds in a batch: about a mebibyte of text, written out in one piece.
constexpr std::size_t csvBatchRounds = 4096;
constexpr std::size_t jsonBatchRounds = 512;
// Workers beside the main thread, which itself needs a processor for its reads and writes.
constexpr unsigned mostWorkers = 3;

using State = ExportBatch::State;

// The filled batch of the earliest rounds, or nullptr.
ExportBatch* filledBatch(ExportBatches& batches) {
    ExportBatch* earliest = nullptr;
    for (ExportBatch& batch : batches.batches) {
        if (batch.state == State::filled &&
            (earliest == nullptr || batch.firstNumber < earliest->firstNumber)) {
            earliest = &batch;
        }
    }
    return earliest;
}

void formatBatch(const ExportBatches& batches, ExportBatch& batch, ExportRound& round,
                 JsonRounds& json) {
    batch.text.used = 0;
    for (std::size_t i = 0; i < batch.records.size(); ++i) {
        std::uint64_t number = batch.firstNumber + i;
        prepareExportRound(round, batch.records[i], number, batch.ids[i]);
        if (batches.format == TextFormat::json) {
            appendJsonRound(batch.text, json, number == 1, batches.course, round);
        } else {
            appendCsvRow(batch.text, batches.csv, batches.course, round);
        }
    }
}

void formatBatches(const std::stop_token& stop, ExportBatches& batches) {
    ExportRound round;
    JsonRounds json;
    for (;;) {
        ExportBatch* batch = nullptr;
        {
            std::unique_lock lock(batches.mutex);
            if (!batches.changed.wait(lock, stop,
                                      [&] { return (batch = filledBatch(batches)) != nullptr; })) {
                return;
            }
            batch->state = State::formatting;
        }
        formatBatch(batches, *batch, round, json);
        {
            std::lock_guard lock(batches.mutex);
            batch->state = State::done;
        }
        batches.changed.notify_all();
    }
}

// Reads the next rounds into a free batch and gives them their ids.
void fillBatch(ExportBatches& batches, ExportBatch& batch) {
    CourseArchive& archive = *batches.archive;
    std::uint64_t count =
        std::min<std::uint64_t>(batches.batchRounds, archive.roundCount - batches.nextNumber + 1);
    batch.firstNumber = batches.nextNumber;
    batch.records.resize(static_cast<std::size_t>(count));
    batch.ids.resize(static_cast<std::size_t>(count));
    std::array<std::uint8_t, roundRecordSize> spare;
    for (std::size_t i = 0; i < count; ++i) {
        std::span<const std::uint8_t, roundRecordSize> record =
            readRoundRecord(archive.file, spare);
        std::copy(record.begin(), record.end(), batch.records[i].begin());
        batch.ids[i] = nextRoundId(batches.ids, record);
    }
    batches.nextNumber += count;
}

// Fills every free batch that the rounds left to read can fill, in turn.
void fillFreeBatches(ExportBatches& batches) {
    for (;;) {
        ExportBatch* batch = nullptr;
        {
            std::lock_guard lock(batches.mutex);
            batch = &batches.batches[batches.filled % batches.batches.size()];
            if (batches.nextNumber > batches.archive->roundCount || batch->state != State::free) {
                return;
            }
        }
        // A free batch is the main thread's alone.
        fillBatch(batches, *batch);
        {
            std::lock_guard lock(batches.mutex);
            batch->state = State::filled;
            ++batches.filled;
        }
        batches.changed.notify_all();
    }
}

}  // namespace

void startExportBatches(ExportBatches& batches, TextFormat format, CourseArchive& archive) {
    batches.format = format;
    batches.archive = &archive;
    startExportCourse(batches.course, archive);
    startRoundIds(batches.ids, archive);
    if (format == TextFormat::json) {
        batches.head = jsonHead(batches.course);
        batches.batchRounds = jsonBatchRounds;
    } else {
        startCsvRounds(batches.csv, batches.course);
        batches.head = csvHeaderRow();
        batches.batchRounds = csvBatchRounds;
    }
    unsigned workers = std::clamp(std::thread::hardware_concurrency(), 2U, mostWorkers + 1) - 1;
    batches.batches = std::vector<ExportBatch>(workers + 2);
    for (unsigned i = 0; i < workers; ++i) {
        batches.workers.emplace_back(formatBatches, std::ref(batches));
    }
}

std::string_view nextExportText(ExportBatches& batches) {
    if (!batches.headGiven) {
        batches.headGiven = true;
        return batches.head;
    }
    const std::size_t ring = batches.batches.size();
    if (batches.handedBack > 0) {
        std::lock_guard lock(batches.mutex);
        batches.batches[(batches.handedBack - 1) % ring].state = State::free;
    }
    fillFreeBatches(batches);
    if (batches.handedBack == batches.filled) {
        if (batches.tailGiven || batches.format != TextFormat::json) {
            return {};
        }
        batches.tailGiven = true;
        batches.head = jsonTail();
        return batches.head;
    }
    ExportBatch& next = batches.batches[batches.handedBack % ring];
    {
        std::unique_lock lock(batches.mutex);
        batches.changed.wait(lock, [&] { return next.state == State::done; });
    }
    ++batches.handedBack;
    return rowTextView(next.text);
}

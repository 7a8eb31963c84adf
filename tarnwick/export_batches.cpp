// The batches of an export: filled, numbered and handed back by the main thread, keyed and
// formatted by the workers, each batch's state changed under the one mutex.
#include "tarnwick/export_batches.h"

#include <algorithm>

#include "tarnwick/json_rounds.h"

namespace {

// Rounds in a batch: about a mebibyte of text, written out in one piece.
constexpr std::size_t csvBatchRounds = 4096;
constexpr std::size_t jsonBatchRounds = 512;
// Workers beside the main thread, which itself needs a processor for its reads and writes.
constexpr unsigned mostWorkers = 4;

using State = ExportBatch::State;

// The batch of the earliest rounds that waits for a worker, or nullptr.
ExportBatch* batchForAWorker(ExportBatches& batches) {
    ExportBatch* earliest = nullptr;
    for (ExportBatch& batch : batches.batches) {
        if ((batch.state == State::filled || batch.state == State::numbered) &&
            (earliest == nullptr || batch.firstNumber < earliest->firstNumber)) {
            earliest = &batch;
        }
    }
    return earliest;
}

// The batch in the state whose first round is number, or nullptr.
ExportBatch* batchAt(ExportBatches& batches, State state, std::uint64_t number) {
    for (ExportBatch& batch : batches.batches) {
        if (batch.state == state && batch.firstNumber == number) {
            return &batch;
        }
    }
    return nullptr;
}

ExportBatch* batchIn(ExportBatches& batches, State state) {
    auto found = std::find_if(batches.batches.begin(), batches.batches.end(),
                              [&](const ExportBatch& batch) { return batch.state == state; });
    return found == batches.batches.end() ? nullptr : &*found;
}

std::span<const std::uint8_t, roundRecordSize> recordOf(const ExportBatch& batch, std::size_t i) {
    return std::span<const std::uint8_t, roundRecordSize>(batch.bytes.data() + i * roundRecordSize,
                                                          roundRecordSize);
}

// The keys of the batch's rounds: on the first read marked, and those that may be shared
// kept; on the second, the rounds whose key may be shared noted.
void keyBatch(ExportBatches& batches, ExportBatch& batch, bool firstRead) {
    batch.sharedKeys.clear();
    batch.sharedRounds.clear();
    for (std::size_t i = 0; i < batch.count; ++i) {
        std::uint64_t key = roundIdKey(recordOf(batch, i));
        batch.ids[i] = RoundId{key, 1};
        if (firstRead) {
            if (markRoundKey(batches.ids, key)) {
                batch.sharedKeys.push_back(key);
            }
        } else if (mayBeShared(batches.ids, key)) {
            batch.sharedRounds.push_back(i);
        }
    }
}

void formatBatch(const ExportBatches& batches, ExportBatch& batch, ExportRound& round,
                 JsonRounds& json) {
    batch.text.used = 0;
    for (std::size_t i = 0; i < batch.count; ++i) {
        std::uint64_t number = batch.firstNumber + i;
        if (number < batches.firstChosen) {
            continue;
        }
        prepareExportRound(round, recordOf(batch, i), number, batch.ids[i]);
        if (!roundPassesFilter(*batches.filter, round.record)) {
            continue;
        }
        if (batches.format == TextFormat::json) {
            // Each row after a separator; the main thread drops the first row's.
            appendJsonRound(batch.text, json, false, batches.course, round);
        } else {
            appendCsvRow(batch.text, batches.csv, batches.course, round);
        }
    }
}

void workOnBatches(const std::stop_token& stop, ExportBatches& batches) {
    ExportRound round;
    JsonRounds json;
    for (;;) {
        ExportBatch* batch = nullptr;
        bool firstRead = false;
        {
            std::unique_lock lock(batches.mutex);
            if (!batches.changed.wait(
                    lock, stop, [&] { return (batch = batchForAWorker(batches)) != nullptr; })) {
                return;
            }
            batch->state = batch->state == State::filled ? State::keying : State::formatting;
            firstRead = batches.firstRead;
        }
        if (batch->state == State::keying) {
            keyBatch(batches, *batch, firstRead);
        } else {
            formatBatch(batches, *batch, round, json);
        }
        {
            std::lock_guard lock(batches.mutex);
            batch->state = batch->state == State::keying ? State::keyed : State::formatted;
        }
        batches.changed.notify_all();
    }
}

// Reads the next rounds into every free batch, while rounds are left to read.
void fillFreeBatches(ExportBatches& batches) {
    CourseArchive& archive = *batches.archive;
    for (;;) {
        ExportBatch* batch = nullptr;
        {
            std::lock_guard lock(batches.mutex);
            batch = batchIn(batches, State::free);
            if (batch == nullptr || batches.nextRead > archive.roundCount) {
                return;
            }
        }
        // A free batch is the main thread's alone; its records come in one copy.
        batch->count = static_cast<std::size_t>(std::min<std::uint64_t>(
            batches.batchRounds, archive.roundCount - batches.nextRead + 1));
        batch->firstNumber = batches.nextRead;
        batch->bytes.resize(batch->count * roundRecordSize);
        batch->ids.resize(batch->count);
        readFileBytes(archive.file, batch->bytes);
        batches.nextRead += batch->count;
        {
            std::lock_guard lock(batches.mutex);
            batch->state = State::filled;
        }
        batches.changed.notify_all();
    }
}

// The first read: every round's key marked, and the keys that rounds may share gathered.
void findSharedKeys(ExportBatches& batches) {
    CourseArchive& archive = *batches.archive;
    startRoundKeys(batches.ids, archive.roundCount);
    std::vector<std::uint64_t> shared;
    seekArchiveRound(archive, 1);
    for (std::uint64_t done = 0; done < archive.roundCount;) {
        fillFreeBatches(batches);
        std::unique_lock lock(batches.mutex);
        ExportBatch* batch = nullptr;
        batches.changed.wait(lock, [&] { return (batch = batchIn(batches, State::keyed)); });
        shared.insert(shared.end(), batch->sharedKeys.begin(), batch->sharedKeys.end());
        done += batch->count;
        batch->state = State::free;
    }
    finishRoundKeys(batches.ids, shared);
    seekArchiveRound(archive, 1);
    std::lock_guard lock(batches.mutex);
    batches.firstRead = false;
    batches.nextRead = 1;
}

// Gives the rounds of a keyed batch whose keys may be shared their places among the rounds
// of their keys (the others are the first of theirs); the batches come in the order of the
// file.
void numberBatch(ExportBatches& batches, ExportBatch& batch) {
    for (std::size_t i : batch.sharedRounds) {
        batch.ids[i] = nextRoundIdOfKey(batches.ids, batch.ids[i].key);
    }
    batches.nextNumbered += batch.count;
}

}  // namespace

void startExportBatches(ExportBatches& batches, TextFormat format, CourseArchive& archive,
                        const RoundFilter& filter) {
    batches.format = format;
    batches.archive = &archive;
    batches.filter = &filter;
    batches.firstChosen = firstOfTheLastChosen(archive, filter);
    startExportCourse(batches.course, archive);
    if (format == TextFormat::json) {
        batches.head = jsonHead(batches.course);
        batches.batchRounds = jsonBatchRounds;
    } else {
        startCsvRounds(batches.csv, batches.course);
        batches.head = csvHeaderRow();
        batches.batchRounds = csvBatchRounds;
    }
    unsigned workers = std::clamp(std::thread::hardware_concurrency(), 2U, mostWorkers + 1) - 1;

    // Two batches a worker and two for the main thread, so that a worker finds the next
    // batch ready while the main thread writes one out and fills another.
    batches.batches = std::vector<ExportBatch>(2 * workers + 2);
    for (unsigned i = 0; i < workers; ++i) {
        batches.workers.emplace_back(workOnBatches, std::ref(batches));
    }
    findSharedKeys(batches);
}

std::string_view nextExportText(ExportBatches& batches) {
    if (!batches.headGiven) {
        batches.headGiven = true;
        return batches.head;
    }
    {
        std::lock_guard lock(batches.mutex);
        if (ExportBatch* last = batchIn(batches, State::handedBack)) {
            last->state = State::free;
        }
    }
    for (;;) {
        if (batches.nextHandedBack > batches.archive->roundCount) {
            if (batches.tailGiven || batches.format != TextFormat::json) {
                return {};
            }
            batches.tailGiven = true;
            batches.head = jsonTail();
            return batches.head;
        }
        fillFreeBatches(batches);
        ExportBatch* next = nullptr;
        ExportBatch* keyed = nullptr;
        {
            std::unique_lock lock(batches.mutex);
            batches.changed.wait(lock, [&] {
                next = batchAt(batches, State::formatted, batches.nextHandedBack);
                keyed = batchAt(batches, State::keyed, batches.nextNumbered);
                return next != nullptr || keyed != nullptr;
            });
            if (next != nullptr) {
                next->state = State::handedBack;
                batches.nextHandedBack += next->count;
                std::string_view rows = rowTextView(next->text);
                if (rows.empty()) {
                    next->state = State::free;  // every round of the batch left out
                    continue;
                }
                if (batches.format == TextFormat::json && !batches.anyRowGiven) {
                    rows.remove_prefix(1);  // the first row has no separator before it
                }
                batches.anyRowGiven = true;
                return rows;
            }
        }
        // A keyed batch is the main thread's until it is numbered.
        numberBatch(batches, *keyed);
        {
            std::lock_guard lock(batches.mutex);
            keyed->state = State::numbered;
        }
        batches.changed.notify_all();
    }
}

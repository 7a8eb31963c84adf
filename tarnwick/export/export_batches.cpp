// The batches of an export: filled and handed back by the main thread, keyed or formatted
// by the other threads, each batch's state changed under the one mutex.
#include "tarnwick/export/export_batches.h"

#include <algorithm>
#include <system_error>

#include "platform/block_writer.h"
#include "platform/program_stop.h"
#include "platform/quiet_thread.h"

namespace {

// Rounds in a batch: about a mebibyte of text.
constexpr std::size_t csvBatchRounds = 4096;
constexpr std::size_t jsonBatchRounds = 1536;
// Threads beside the main thread, which itself needs a processor for its reads and writes.
constexpr unsigned mostThreads = 3;

using State = ExportBatch::State;

ExportBatch* batchIn(ExportBatches& batches, State state) {
    auto found = std::find_if(batches.batches.begin(), batches.batches.end(),
                              [&](const ExportBatch& batch) { return batch.state == state; });
    return found == batches.batches.end() ? nullptr : &*found;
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

// The filled batch of the earliest rounds, or nullptr.
ExportBatch* batchToWorkOn(ExportBatches& batches) {
    ExportBatch* earliest = nullptr;
    for (ExportBatch& batch : batches.batches) {
        if (batch.state == State::filled &&
            (earliest == nullptr || batch.firstNumber < earliest->firstNumber)) {
            earliest = &batch;
        }
    }
    return earliest;
}

// The rows of the batch's chosen rounds. Each JSON row has its separator before it; the
// main thread drops the first row's.
void formatBatch(const ExportBatches& batches, ExportChoice& choice, ExportBatch& batch,
                 ExportRound& round) {
    batch.text.used = 0;
    const std::size_t room =
        batches.format == DataFormat::json ? batches.json.roundRoom : batches.csv->rowRoom;
    setExportNumber(round, batch.firstNumber - 1);
    ExportRun run{batch.records, batch.ids};
    while (nextChosenOfRun(choice, run, round)) {
        char* out = rowRoom(batch.text, room);
        keepRowText(batch.text, batches.format == DataFormat::json
                                    ? putJsonRound(out, false, *batches.course, round)
                                    : putCsvRow(out, *batches.csv, *batches.course, round));
    }
}

void workOnBatches(const std::stop_token& stop, ExportBatches& batches) {
    ExportChoice choice = batches.choice;
    ExportRound round;
    for (;;) {
        ExportBatch* batch = nullptr;
        {
            std::unique_lock lock(batches.mutex);
            if (!batches.changed.wait(
                    lock, stop, [&] { return (batch = batchToWorkOn(batches)) != nullptr; })) {
                return;
            }
            batch->state = State::working;
        }
        if (batch->forKeys) {
            batch->sharedKeys.clear();
            markRoundKeys(batches.ids, batch->records, batch->sharedKeys);
        } else {
            formatBatch(batches, choice, *batch, round);
        }
        {
            std::lock_guard lock(batches.mutex);
            batch->state = State::done;
        }
        batches.changed.notify_all();
    }
}

// Reads the next rounds into every free batch while rounds are left, and on the second
// read gives them their ids.
void fillFreeBatches(ExportBatches& batches, bool forKeys) {
    CourseArchive& archive = *batches.archive;
    for (;;) {
        ExportBatch* batch = nullptr;
        {
            std::lock_guard lock(batches.mutex);
            batch = batchIn(batches, State::free);
        }
        if (batch == nullptr || batches.nextRead > archive.roundCount) {
            return;
        }
        // A free batch is the main thread's alone.
        batch->forKeys = forKeys;
        batch->count = static_cast<std::size_t>(std::min<std::uint64_t>(
            batches.batchRounds, archive.roundCount - batches.nextRead + 1));
        batch->firstNumber = batches.nextRead;
        batch->records.resize(batch->count * roundRecordSize);
        readFileBytes(archive.file, batch->records);
        if (!forKeys) {
            batch->ids.resize(batch->count);
            nextRoundIds(batches.ids, batch->records, batch->ids);
        }
        batches.nextRead += batch->count;
        {
            std::lock_guard lock(batches.mutex);
            batch->state = State::filled;
        }
        batches.changed.notify_all();
    }
}

// The first read (one for each part of the keys): every round's key marked, and the keys
// that rounds may share gathered.
void findSharedKeys(ExportBatches& batches) {
    CourseArchive& archive = *batches.archive;
    startRoundKeys(batches.ids, archive.roundCount);
    std::vector<std::uint64_t> shared;
    for (std::uint64_t part = 0; part < batches.ids.parts; ++part) {
        // No thread marks keys between the parts: every batch of the part before is back.
        startRoundKeysPart(batches.ids, part);
        seekArchiveRound(archive, 1);
        batches.nextRead = 1;
        for (std::uint64_t keyed = 0; keyed < archive.roundCount;) {
            fillFreeBatches(batches, true);
            std::unique_lock lock(batches.mutex);
            ExportBatch* batch = nullptr;
            batches.changed.wait(lock, [&] { return (batch = batchIn(batches, State::done)); });
            shared.insert(shared.end(), batch->sharedKeys.begin(), batch->sharedKeys.end());
            keyed += batch->count;
            batch->state = State::free;
        }
    }
    finishRoundKeys(batches.ids, shared);
    seekArchiveRound(archive, 1);
    batches.nextRead = 1;
}

}  // namespace

ExportBatches::~ExportBatches() {
    settleBlockWrite();
}

void startExportBatches(ExportBatches& batches, DataFormat format, CourseArchive& archive,
                        const RoundFilter& filter, const ExportCourse& course,
                        const CsvRounds& csv) {
    batches.format = format;
    batches.archive = &archive;
    batches.course = &course;
    batches.csv = &csv;
    startJsonRounds(batches.json, course);
    batches.batchRounds = format == DataFormat::json ? jsonBatchRounds : csvBatchRounds;
    startExportChoice(batches.choice, archive, filter);
    const unsigned threads =
        std::clamp(std::thread::hardware_concurrency(), 2U, mostThreads + 1) - 1;
    // Two batches a thread and two for the main thread, so that a thread finds the next
    // batch filled while the main thread fills one, and those whose text the writing
    // thread holds.
    batches.batches = std::vector<ExportBatch>(2 * threads + 2 + blocksInHand);
    // A thread that the system cannot start (a small limit of the address space) is done
    // without: the export goes on with those that started, and stops as an exhausted
    // memory when none did.
    // The threads hold every signal off, so that the main thread handles them all.
    {
        SignalsHeldOff held;
        for (unsigned i = 0; i < threads; ++i) {
            try {
                batches.threads.emplace_back(workOnBatches, std::ref(batches));
            } catch (const std::system_error&) {
                break;
            }
        }
    }
    if (batches.threads.empty()) {
        stopProgram(outOfMemory, "starting", "a thread of the export",
                    "the system could start no thread");
    }
    findSharedKeys(batches);
}

bool nextExportText(ExportBatches& batches, std::string_view& rows) {
    {
        // A batch whose block blocksInHand more blocks followed is written by now.
        std::lock_guard lock(batches.mutex);
        for (ExportBatch& batch : batches.batches) {
            if (batch.state == State::written && &batch != batches.lastHandedBack &&
                (batch.ticket == 0 || batch.ticket + blocksInHand <= batches.lastTicket)) {
                batch.state = State::free;
            }
        }
    }
    for (;;) {
        if (batches.nextHandedBack > batches.archive->roundCount) {
            return false;
        }
        fillFreeBatches(batches, false);
        ExportBatch* next = nullptr;
        {
            std::unique_lock lock(batches.mutex);
            batches.changed.wait(lock, [&] {
                return (next = batchAt(batches, State::done, batches.nextHandedBack)) != nullptr;
            });
            batches.nextHandedBack += next->count;
            if (next->text.used == 0) {
                next->state = State::free;  // no round of the batch is chosen
                continue;
            }
            next->state = State::written;
            next->ticket = 0;
            batches.lastHandedBack = next;
        }
        rows = rowTextView(next->text);
        if (batches.format == DataFormat::json && !batches.anyRowGiven) {
            rows.remove_prefix(1);  // the first row has no separator before it
        }
        batches.anyRowGiven = true;
        return true;
    }
}

void handedExportText(ExportBatches& batches, BlockTicket ticket) {
    if (batches.lastHandedBack != nullptr) {
        batches.lastHandedBack->ticket = ticket;
        batches.lastHandedBack = nullptr;
    }
    if (ticket != 0) {
        batches.lastTicket = ticket;
    }
}

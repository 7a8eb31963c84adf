// The text of a CSV or JSON export, made in batches of rounds by worker threads while the
// main thread reads the archive and writes the text out, so that the work on a million
// rows runs beside the kernel's writing of them instead of before it. The main thread
// reads the records into a batch; a worker works out their round ids' keys; the main
// thread numbers the rounds of each key in the order of the file; a worker turns the batch
// into rows; the main thread hands the batches back in the order of the file. The archive
// is read so twice, first for the keys that rounds may share (round_id.h). The text is the
// same whatever the number of workers, the memory a few batches whatever the size of the
// archive. Workers only compute: every read, write and stop stays on the main thread.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tarnwick/course_archive.h"
#include "tarnwick/csv_rounds.h"
#include "tarnwick/export_fields.h"
#include "tarnwick/round_filter.h"
#include "tarnwick/round_id.h"
#include "tarnwick/row_text.h"

enum class TextFormat : std::uint8_t { csv, json };

struct ExportBatch {
    // free: the main thread's, to fill; filled, numbered: waiting for a worker; keying,
    // formatting: a worker's; keyed, formatted: waiting for the main thread.
    enum class State : std::uint8_t {
        free,
        filled,
        keying,
        keyed,
        numbered,
        formatting,
        formatted,
        handedBack
    };
    State state = State::free;
    std::uint64_t firstNumber = 0;
    std::size_t count = 0;            // rounds
    std::vector<std::uint8_t> bytes;  // their records, one after the other
    std::vector<RoundId> ids;
    // The first read: the keys that rounds may share; the second: the rounds whose key may
    // be shared, which alone the main thread numbers.
    std::vector<std::uint64_t> sharedKeys;
    std::vector<std::size_t> sharedRounds;
    RowText text;
};

struct ExportBatches {
    TextFormat format = TextFormat::csv;
    CourseArchive* archive = nullptr;
    // The rounds written: those the filter chooses, from the round numbered firstChosen on
    // (the first of its last N). Every round is read and keyed all the same, so that each
    // keeps the id it has in the whole archive.
    const RoundFilter* filter = nullptr;
    std::uint64_t firstChosen = 1;
    bool anyRowGiven = false;
    ExportCourse course;
    CsvRounds csv;
    RoundIds ids;
    std::size_t batchRounds = 0;
    bool firstRead = true;             // the read for the shared keys, before the one for text
    std::uint64_t nextRead = 1;        // the number of the next round to read
    std::uint64_t nextNumbered = 1;    // of the next round to give its place among its key's
    std::uint64_t nextHandedBack = 1;  // of the first round of the next text to hand back
    std::string head;                  // the text before the first round, then after the last
    bool headGiven = false;
    bool tailGiven = false;
    std::vector<ExportBatch> batches;
    std::mutex mutex;  // guards the states of the batches and firstRead
    std::condition_variable_any changed;
    std::vector<std::jthread> workers;  // last, so that they are joined first
};

// Starts the export of the rounds of the open, whole archive that the filter chooses: reads
// it once for the round ids (startRoundIds) and starts the workers.
void startExportBatches(ExportBatches& batches, TextFormat format, CourseArchive& archive,
                        const RoundFilter& filter);
// The next part of the text in order (the head, the rows of each batch, the tail); empty
// when the text is complete. It stays valid until the next call.
std::string_view nextExportText(ExportBatches& batches);

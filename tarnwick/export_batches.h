// The text of a CSV or JSON export, made in batches of rounds on a few formatting threads:
// the main thread reads the records of a batch from the archive and gives each round its
// id, in the order of the file as the ids require; a formatting thread chooses the batch's
// rounds and turns them into rows; the main thread takes the batches back in the order of
// the file and hands their text to the output. So the rows of a million rounds are made on
// several processors beside the kernel's writing of them. The formatting threads only
// compute: every read, write and stop stays on the main thread. The text is the same
// whatever the number of threads, and the memory a few batches whatever the archive.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "tarnwick/course_archive.h"
#include "tarnwick/csv_rounds.h"
#include "tarnwick/export_fields.h"
#include "tarnwick/export_rounds.h"
#include "tarnwick/json_rounds.h"
#include "tarnwick/round_filter.h"
#include "tarnwick/round_id.h"
#include "tarnwick/row_text.h"

enum class TextFormat : std::uint8_t { csv, json };

struct ExportBatch {
    // free: the main thread's, to fill; filled: waiting for a formatting thread; formatting:
    // a formatting thread's; formatted: waiting for the main thread; written: its text in
    // the output's hand until the next batch is.
    enum class State : std::uint8_t { free, filled, formatting, formatted, written };
    State state = State::free;
    std::uint64_t firstNumber = 0;
    std::size_t count = 0;              // rounds
    std::vector<std::uint8_t> records;  // their records, one after the other
    std::vector<RoundId> ids;
    RowText text;
};

struct ExportBatches {
    TextFormat format = TextFormat::csv;
    CourseArchive* archive = nullptr;
    ExportChoice choice;  // each formatting thread takes a copy
    const ExportCourse* course = nullptr;
    const CsvRounds* csv = nullptr;
    JsonRounds json;
    std::size_t batchRounds = 0;
    RoundIds ids;                      // the main thread's
    std::uint64_t nextRead = 1;        // the number of the next round to read
    std::uint64_t nextHandedBack = 1;  // of the first round of the next batch to hand back
    std::uint64_t lastHandedBack = 0;  // of the first round of the batch handed back last
    bool anyRowGiven = false;
    std::vector<ExportBatch> batches;
    std::mutex mutex;  // guards the batches' states
    std::condition_variable_any changed;
    std::vector<std::jthread>
        formatters;  // last but the destructor's, so that they are joined first
    ExportBatches() = default;
    ExportBatches(const ExportBatches&) = delete;
    ExportBatches& operator=(const ExportBatches&) = delete;
    // The text in the output's hand is written before the batches' memory goes.
    ~ExportBatches();
};

// Starts the export of the rounds of the open, whole archive that the filter chooses: reads
// it for the round ids and starts the formatting threads.
void startExportBatches(ExportBatches& batches, TextFormat format, CourseArchive& archive,
                        const RoundFilter& filter, const ExportCourse& course,
                        const CsvRounds& csv);
// The rows of the next batch in the order of the file, which stay until the next call;
// false after the last batch.
bool nextExportText(ExportBatches& batches, std::string_view& rows);

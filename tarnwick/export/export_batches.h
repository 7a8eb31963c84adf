// The text of a CSV or JSON export, made in batches of rounds on a few threads beside the
// main thread, which alone reads, writes and stops. The archive is read twice (round_id.h):
//   1. the main thread reads the records of each batch; a thread marks their round ids'
//      keys and keeps those that may be shared, which the main thread gathers;
//   2. the main thread reads the records of each batch again and gives each round its id,
//      in the order of the file as the ids require; a thread chooses the batch's rounds and
//      turns them into rows; the main thread takes the batches back in the order of the
//      file and hands their text to the output.
// So the keys and rows of a million rounds are made on several processors beside the
// kernel's reading and writing. The text is the same whatever the number of threads, and
// the memory a few batches whatever the size of the archive.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/block_writer.h"
#include "tarnwick/archive/course_archive.h"
#include "tarnwick/export/csv_rounds.h"
#include "tarnwick/export/export_fields.h"
#include "tarnwick/export/export_rounds.h"
#include "tarnwick/export/json_rounds.h"
#include "tarnwick/output/data_format.h"
#include "tarnwick/output/row_text.h"
#include "tarnwick/rounds/round_filter.h"
#include "tarnwick/rounds/round_id.h"

struct ExportBatch {
    // free: the main thread's, to fill; filled: waiting for a thread; working: a thread's;
    // done: waiting for the main thread; written: its text in the output's hand until the
    // writing thread has written it.
    enum class State : std::uint8_t { free, filled, working, done, written };
    State state = State::free;
    bool forKeys = false;  // filled for the first read, whose thread marks the keys
    std::uint64_t firstNumber = 0;
    std::size_t count = 0;                  // rounds
    std::vector<std::uint8_t> records;      // their records, one after the other
    std::vector<std::uint64_t> sharedKeys;  // the first read's: the keys that may be shared
    std::vector<RoundId> ids;               // the second read's
    RowText text;
    BlockTicket ticket = 0;  // of the text's block, once the output took it
};

struct ExportBatches {
    DataFormat format = DataFormat::csv;  // csv or json
    CourseArchive* archive = nullptr;
    ExportChoice choice;  // each thread takes a copy
    const ExportCourse* course = nullptr;
    const CsvRounds* csv = nullptr;
    JsonRounds json;
    std::size_t batchRounds = 0;
    RoundIds ids;
    std::uint64_t nextRead = 1;             // the number of the next round to read
    std::uint64_t nextHandedBack = 1;       // of the first round of the next batch to hand back
    ExportBatch* lastHandedBack = nullptr;  // the batch whose text was given last
    BlockTicket lastTicket = 0;             // the ticket of the last block the output took
    bool anyRowGiven = false;
    std::vector<ExportBatch> batches;
    std::mutex mutex;  // guards the batches' states
    std::condition_variable_any changed;
    std::vector<std::jthread> threads;  // last, so that they are joined first
    ExportBatches() = default;
    ExportBatches(const ExportBatches&) = delete;
    ExportBatches& operator=(const ExportBatches&) = delete;
    // The text in the output's hand is written before the batches' memory goes.
    ~ExportBatches();
};

// Starts the export of the rounds of the open, whole archive that the filter chooses: starts
// the threads and reads the archive for the round ids.
void startExportBatches(ExportBatches& batches, DataFormat format, CourseArchive& archive,
                        const RoundFilter& filter, const ExportCourse& course,
                        const CsvRounds& csv);
// The rows of the next batch in the order of the file; false after the last batch. The
// rows stay as they are until the writing thread has written them: the caller gives the
// ticket of their block (writeOutputFileBlock) before the next call.
bool nextExportText(ExportBatches& batches, std::string_view& rows);
void handedExportText(ExportBatches& batches, BlockTicket ticket);

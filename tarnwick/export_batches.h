// The text of a CSV or JSON export, made in batches of rounds by worker threads while the
// main thread reads the archive and writes the text out, so that the formatting of a
// million rows runs beside the kernel's writing of them instead of before it. The main
// thread reads the records and gives each its id, in the order of the file; a worker turns
// a batch of records into rows; the batches come back in the order of the file, and the
// text is the same whatever the number of workers. The memory is a few batches, whatever
// the size of the archive. Workers only format: every read, write and stop stays on the
// main thread.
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
#include "tarnwick/round_id.h"
#include "tarnwick/row_text.h"

enum class TextFormat : std::uint8_t { csv, json };

struct ExportBatch {
    enum class State : std::uint8_t { free, filled, formatting, done };
    State state = State::free;
    std::uint64_t firstNumber = 0;
    std::vector<std::array<std::uint8_t, roundRecordSize>> records;
    std::vector<RoundId> ids;
    RowText text;
};

struct ExportBatches {
    TextFormat format = TextFormat::csv;
    CourseArchive* archive = nullptr;
    ExportCourse course;
    CsvRounds csv;
    RoundIds ids;
    std::size_t batchRounds = 0;
    std::uint64_t nextNumber = 1;  // the next round to read
    std::uint64_t filled = 0;      // batches given to the workers so far
    std::uint64_t handedBack = 0;  // batches whose text nextExportText returned
    std::string head;              // the text before the first round
    bool headGiven = false;
    bool tailGiven = false;
    std::vector<ExportBatch> batches;  // a ring: the n-th batch is batches[n % size]
    std::mutex mutex;                  // guards the states of the batches
    std::condition_variable_any changed;
    std::vector<std::jthread> workers;  // last, so that they are joined first
};

// Starts the export of the open, whole archive: reads it once for the round ids
// (startRoundIds) and starts the workers.
void startExportBatches(ExportBatches& batches, TextFormat format, CourseArchive& archive);
// The next part of the text in order (the head, the rows of each batch, the tail); empty
// when the text is complete. It stays valid until the next call.
std::string_view nextExportText(ExportBatches& batches);

// Large parts of the reports' text made in blocks on a few threads beside the program's own,
// which fills the blocks, takes them back in order and hands their text to the report:
//   records     the walk over the records file: a block of the archive's records, whose
//               included rounds become the rounds report's lines and are tallied into the
//               block's own totals (and the thread's tally of the per-hole figures), which
//               the program adds to the run's in the order of the blocks (totals_merge.h)
//   list lines  the lines of a long round list (a tie list or a club list), a block of its
//               entries at a time
// The text is the same whatever the number of threads, none included (the program's thread
// then makes each block itself), and the memory a few blocks whatever the size of the
// archive. The threads are started at the first use and kept for the run; they read only
// the blocks and what the blocks' job names, and never stop the program.
//
//     TextBlocks blocks;
//     startTextBlocks(blocks, job, blockCount);
//     while (...) {
//         while (TextBlock* free = freeTextBlock(blocks)) { fill it; fillTextBlock(blocks, *free);
//         } TextBlock& done = nextDoneTextBlock(blocks);
//         ... handedTextBlock(blocks, done, handReportText(report, textOf(done)));
//     }
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "golf/files/records_file.h"
#include "golf/stats/round_accumulation.h"
#include "golf/stats/stats_totals.h"
#include "platform/block_writer.h"

// The rounds of a block of records, and the entries of a block of list lines: a list's
// blocks are the memory that grows with the archive (its lists are longer), kept at about
// 2 MiB in all; half of that would cost the worst case a fifth of its time in more blocks.
inline constexpr std::size_t recordsBlockRounds = 4096;
inline constexpr std::size_t listBlockEntries = 2048;

enum class TextJob : std::uint8_t { records, listLines };

// What every block of one use reads besides its own bytes or entries. The filter and the
// pars are copies, so that a thread never reads the program-wide state.
struct TextBlocksJob {
    TextJob kind = TextJob::records;
    // records
    PlayerFilter filter;
    HoleCard pars;
    // list lines: as writeTieList and writeClubList take them
    const ListedRounds* listed = nullptr;
    const RoundList* list = nullptr;
    std::string_view first;  // the label or prefix of the list's first line
    std::string_view later;  // of the others
    bool tieList = false;
};

struct TextBlock {
    // free: the program's, to fill; filled: waiting for a thread; working: a thread's;
    // done: waiting for the program; handed: its text in the writing thread's hand.
    enum class State : std::uint8_t { free, filled, working, done, handed };
    State state = State::free;
    std::uint64_t order = 0;  // the block's place in the text, from 0
    // records: the bytes of the rounds, filled by the program
    std::vector<std::uint8_t> records;
    // list lines: the entries from firstEntry to endEntry in reading order, newest first
    std::size_t firstEntry = 0;
    std::size_t endEntry = 0;
    // made by the thread: the text, and for records the block's totals (from the starting
    // state) and the first included round (noIncludedRound when none is)
    std::unique_ptr<char[]> text;
    std::size_t capacity = 0;
    std::size_t used = 0;
    StatsTotals totals;
    std::size_t firstIncluded = 0;
    BlockTicket ticket = 0;  // of the text's block, once the report took it
};

inline constexpr std::size_t noIncludedRound = static_cast<std::size_t>(-1);

struct TextBlocks {
    TextBlocksJob job;
    std::vector<TextBlock> blocks;
    // The walk's tallies of the per-hole figures: one for each thread and one for the
    // program's.
    std::vector<std::unique_ptr<ScoreTally>> tallies;
    std::uint64_t filled = 0;  // blocks filled so far
    std::uint64_t taken = 0;   // blocks taken back so far
    BlockTicket lastTicket = 0;
    TextBlocks() = default;
    TextBlocks(const TextBlocks&) = delete;
    TextBlocks& operator=(const TextBlocks&) = delete;
    // The threads let go of the blocks, and the text in the writing thread's hand is written,
    // before the blocks' memory goes.
    ~TextBlocks();
};

// Starts a use of the threads for the job, whose text takes about blockCount blocks: the
// threads (as many as help, none for a single block) and the blocks they work on.
void startTextBlocks(TextBlocks& blocks, const TextBlocksJob& job, std::uint64_t blockCount);
// A free block for the program to fill, or nullptr while none is: a block whose text the
// writing thread has written is free again.
TextBlock* freeTextBlock(TextBlocks& blocks);
// Hands the filled block to the threads as the next block of the text.
void fillTextBlock(TextBlocks& blocks, TextBlock& block);
// Whether every block filled was taken back.
bool allTextBlocksTaken(const TextBlocks& blocks);
// Waits for the next block of the text to be made, and takes it back.
TextBlock& nextDoneTextBlock(TextBlocks& blocks);
std::string_view textOf(const TextBlock& block);
// The block's text was handed to the report with the ticket (0: written at once).
void handedTextBlock(TextBlocks& blocks, TextBlock& block, BlockTicket ticket);
// The tallies of every thread in one, once every block is taken back.
ScoreTally& textBlocksTally(TextBlocks& blocks);

// The threads of the reports' text blocks: a few pthreads with small stacks, started at the
// first use that has more than one block and joined at the program's end, and the blocks of
// the use at hand, each block's state changed under the threads' one mutex.
#include "cardbook/reports/text_blocks.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "cardbook/reports/report_text.h"
#include "cardbook/reports/rounds_played_report.h"
#include "golf/stats/totals_merge.h"
#include "platform/quiet_thread.h"

namespace {

// Threads beside the program's, which itself fills the blocks and hands their text on,
// and the writing thread, which copies the text into the reports.
constexpr unsigned mostThreads = 2;
// The threads need little stack; a small one keeps their address space small too, for a
// program run under a limit of it.
constexpr std::size_t threadStack = 256 * 1024;

using State = TextBlock::State;

struct TextThreads {
    std::mutex mutex;
    std::condition_variable filled;  // a block was filled, or the program is ending
    std::condition_variable done;    // a block was made, or a thread let go of its use
    bool started = false;
    bool ending = false;            // the program is ending: the threads return
    TextBlocks* current = nullptr;  // the use the threads work for
    std::size_t working = 0;        // threads working on a block of that use
    std::vector<pthread_t> threads;

    TextThreads() = default;
    TextThreads(const TextThreads&) = delete;
    TextThreads& operator=(const TextThreads&) = delete;
    // Made at the first use, after the program-wide state whose lists a thread may be
    // reading, and so ended before it: a thread finishes its block before the state goes.
    ~TextThreads() {
        {
            std::lock_guard lock(mutex);
            ending = true;
        }
        filled.notify_all();
        for (pthread_t thread : threads) {
            pthread_join(thread, nullptr);
        }
    }
};

TextThreads& theTextThreads() {
    static TextThreads threads;
    return threads;
}

RecordedRound recordOf(const TextBlock& block, std::size_t k) {
    return RecordedRound{std::span<const std::uint8_t, roundRecordSize>(
        block.records.data() + k * roundRecordSize, roundRecordSize)};
}

// The lines of the block's included rounds, then their statistics: the tally's reads and
// writes would wait on the lines' writes still on their way to memory, which the processor
// can take for writes to the same places.
void walkRecordsBlock(const TextBlocksJob& job, TextBlock& block, ScoreTally& tally) {
    block.firstIncluded = noIncludedRound;
    char* const start = block.text.get();
    char* out = start;
    const std::size_t rounds = block.records.size() / roundRecordSize;
    for (std::size_t k = 0; k < rounds; ++k) {
        const RecordedRound round = recordOf(block, k);
        if (roundIncluded(job.filter, round)) {
            if (block.firstIncluded == noIncludedRound) {
                block.firstIncluded = k;
            }
            out = putRecordedRoundLine(out, round);
        }
    }
    block.used = static_cast<std::size_t>(out - start);
    resetTotals(block.totals);
    for (std::size_t k = 0; k < rounds; ++k) {
        const RecordedRound round = recordOf(block, k);
        if (roundIncluded(job.filter, round)) {
            tallyRecordedRound(block.totals, tally, round, job.pars);
        }
    }
}

// The tally is the thread's, for records.
void makeBlockText(const TextBlocksJob& job, TextBlock& block, ScoreTally* tally) {
    switch (job.kind) {
        case TextJob::records:
            walkRecordsBlock(job, block, *tally);
            break;
        case TextJob::listLines:
            block.used = static_cast<std::size_t>(putListLines(block.text.get(), *job.listed,
                                                               *job.list, block.firstEntry,
                                                               block.endEntry, job.first, job.later,
                                                               job.tieList, block.firstEntry == 0) -
                                                  block.text.get());
            break;
    }
}

// The filled block that comes first in the text, or nullptr.
TextBlock* earliestFilled(TextBlocks& blocks) {
    TextBlock* earliest = nullptr;
    for (TextBlock& block : blocks.blocks) {
        if (block.state == State::filled &&
            (earliest == nullptr || block.order < earliest->order)) {
            earliest = &block;
        }
    }
    return earliest;
}

// The tally of the thread of that index, or the program's (the last), for records.
ScoreTally* tallyOf(TextBlocks& blocks, std::size_t index) {
    return blocks.tallies.empty()
               ? nullptr
               : blocks.tallies[std::min(index, blocks.tallies.size() - 1)].get();
}

struct ThreadStart {
    std::size_t index;  // of the thread's tally
};

void* workOnBlocks(void* start) {
    const std::size_t index = static_cast<ThreadStart*>(start)->index;
    delete static_cast<ThreadStart*>(start);
    TextThreads& threads = theTextThreads();
    std::unique_lock lock(threads.mutex);
    for (;;) {
        TextBlock* block = nullptr;
        threads.filled.wait(lock, [&] {
            return threads.ending ||
                   (threads.current != nullptr && (block = earliestFilled(*threads.current)));
        });
        if (threads.ending) {
            return nullptr;
        }
        TextBlocks& blocks = *threads.current;
        block->state = State::working;
        ++threads.working;
        lock.unlock();
        makeBlockText(blocks.job, *block, tallyOf(blocks, index));
        lock.lock();
        block->state = State::done;
        --threads.working;
        // Only the program waits for a block made.
        threads.done.notify_one();
    }
}

// Starts the threads at the first use that has work for them; a thread that the system
// cannot start (a small limit of the address space) is done without, down to none.
void startThreads(TextThreads& threads) {
    threads.started = true;
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 2U, mostThreads + 1) - 1;
    for (unsigned k = 0; k < count; ++k) {
        auto* start = new ThreadStart{k};
        pthread_t thread{};
        if (!startQuietThread(thread, threadStack, workOnBlocks, start)) {
            delete start;
            break;
        }
        threads.threads.push_back(thread);
    }
}

// The room of a block's text, made when the block is first filled.
std::size_t textRoom(const TextBlocks& blocks, const TextBlock& block) {
    if (blocks.job.kind == TextJob::records) {
        return recordedRoundLinesRoom(block.records.size() / roundRecordSize);
    }
    return (block.endEntry - block.firstEntry) * listLineRoom(blocks.job.first, blocks.job.later);
}

}  // namespace

TextBlocks::~TextBlocks() {
    TextThreads& threads = theTextThreads();
    {
        std::unique_lock lock(threads.mutex);
        if (threads.current == this) {
            threads.current = nullptr;
            threads.done.wait(lock, [&] { return threads.working == 0; });
        }
    }
    settleBlockWrite();
}

void startTextBlocks(TextBlocks& blocks, const TextBlocksJob& job, std::uint64_t blockCount) {
    blocks.job = job;
    TextThreads& threads = theTextThreads();
    std::size_t threadCount = 0;
    if (blockCount > 1) {
        std::lock_guard lock(threads.mutex);
        if (!threads.started) {
            startThreads(threads);
        }
        threadCount = threads.threads.size();
    }
    // Two blocks a thread, one for the program to fill and those whose text the writing
    // thread holds; never more than the text has.
    const std::size_t count = std::min<std::uint64_t>(2 * threadCount + 1 + blocksInHand,
                                                      std::max<std::uint64_t>(blockCount, 1));
    blocks.blocks = std::vector<TextBlock>(count);
    if (job.kind == TextJob::records) {
        for (std::size_t k = 0; k <= threadCount; ++k) {
            blocks.tallies.push_back(std::make_unique<ScoreTally>());
            prepareScoreTally(*blocks.tallies.back(), job.pars);
        }
    }
    if (threadCount > 0) {
        std::lock_guard lock(threads.mutex);
        threads.current = &blocks;
    }
}

TextBlock* freeTextBlock(TextBlocks& blocks) {
    TextBlock* free = nullptr;
    TextBlock* oldestHanded = nullptr;
    {
        std::lock_guard lock(theTextThreads().mutex);
        bool allHanded = true;
        for (TextBlock& block : blocks.blocks) {
            // A block whose text blocksInHand more blocks followed is written by now.
            if (block.state == State::handed &&
                (block.ticket == 0 || block.ticket + blocksInHand <= blocks.lastTicket)) {
                block.state = State::free;
            }
            if (block.state == State::free && free == nullptr) {
                free = &block;
            }
            allHanded = allHanded && block.state == State::handed;
            if (block.state == State::handed &&
                (oldestHanded == nullptr || block.ticket < oldestHanded->ticket)) {
                oldestHanded = &block;
            }
        }
        if (free != nullptr || !allHanded) {
            return free;
        }
    }
    // Every block's text is in the writing thread's hand (a use of few blocks): the oldest
    // is free once written.
    settleBlockWrite(oldestHanded->ticket);
    oldestHanded->state = State::free;
    return oldestHanded;
}

void fillTextBlock(TextBlocks& blocks, TextBlock& block) {
    const std::size_t room = textRoom(blocks, block);
    if (block.capacity < room) {
        // Left unfilled: only the pages that the text reaches are ever taken.
        block.text = std::make_unique_for_overwrite<char[]>(room);
        block.capacity = room;
    }
    TextThreads& threads = theTextThreads();
    {
        std::lock_guard lock(threads.mutex);
        block.order = blocks.filled++;
        block.state = State::filled;
    }
    threads.filled.notify_one();
}

bool allTextBlocksTaken(const TextBlocks& blocks) {
    return blocks.taken == blocks.filled;
}

TextBlock& nextDoneTextBlock(TextBlocks& blocks) {
    TextThreads& threads = theTextThreads();
    std::unique_lock lock(threads.mutex);
    auto next = [&]() -> TextBlock* {
        for (TextBlock& block : blocks.blocks) {
            if (block.order == blocks.taken &&
                (block.state == State::done || block.state == State::filled)) {
                return &block;
            }
        }
        return nullptr;
    };
    TextBlock* block = nullptr;
    if (threads.current != &blocks || threads.threads.empty()) {
        // No thread works for this use: the program makes the block itself.
        block = next();
        lock.unlock();
        makeBlockText(blocks.job, *block, tallyOf(blocks, blocks.tallies.size()));
        lock.lock();
    } else {
        threads.done.wait(lock, [&] {
            block = next();
            return block != nullptr && block->state == State::done;
        });
    }
    block->state = State::done;
    ++blocks.taken;
    return *block;
}

std::string_view textOf(const TextBlock& block) {
    return {block.text.get(), block.used};
}

void handedTextBlock(TextBlocks& blocks, TextBlock& block, BlockTicket ticket) {
    std::lock_guard lock(theTextThreads().mutex);
    block.state = State::handed;
    block.ticket = ticket;
    if (ticket != 0) {
        blocks.lastTicket = ticket;
    }
}

ScoreTally& textBlocksTally(TextBlocks& blocks) {
    ScoreTally& tally = *blocks.tallies.back();
    for (std::size_t k = 0; k + 1 < blocks.tallies.size(); ++k) {
        addScoreTally(tally, *blocks.tallies[k]);
    }
    return tally;
}

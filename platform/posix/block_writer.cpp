// The writing thread on POSIX: one pthread with a small stack, started at the first block
// handed to it, and joined at the program's end once the blocks in hand are written. The
// blocks wait in a ring, taken by the thread in the order of their tickets.
#include "platform/block_writer.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <condition_variable>
#include <mutex>
#include <utility>

#include "platform/posix/whole_write.h"
#include "platform/quiet_thread.h"

namespace {

struct HandedBlock {
    int descriptor = -1;
    bool startWriteback = false;
    std::string_view block;
    int* outcome = nullptr;  // where the block's errno goes, once it is settled
    int error = 0;
    off_t end = -1;  // where the block ended in the file, for its writeback
};

// The blocks written whose writeback the program's thread starts, as their outcomes are
// given.
struct Writebacks {
    std::array<std::pair<int, std::pair<off_t, off_t>>, blocksInHand> ranges{};
    std::size_t count = 0;
};

// How far the writeback of a file was started: the program's thread starts it a chunk at a
// time rather than a block at a time, since each start is work of its own for the system.
struct WritebackStart {
    int descriptor = -1;
    off_t from = 0;
};
constexpr off_t writebackChunk = 1024 * 1024;
constexpr std::size_t writebackFiles = 4;

struct BlockWriter {
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool ending = false;  // the program is ending: the thread returns once it has written all
    // The block of ticket t stands at (t - 1) % blocksInHand while it is in hand.
    std::array<HandedBlock, blocksInHand> blocks;
    BlockTicket handed = 0;   // the last ticket handed
    BlockTicket written = 0;  // every block up to this ticket is written
    BlockTicket settled = 0;  // and up to this one its outcome given
    // The files written last, touched by the program's thread alone.
    std::array<WritebackStart, writebackFiles> writebackStarts{};
    std::size_t nextWritebackStart = 0;
    pthread_t thread{};

    BlockWriter() = default;
    BlockWriter(const BlockWriter&) = delete;
    BlockWriter& operator=(const BlockWriter&) = delete;
    // At the program's end the thread finishes the blocks in hand and returns.
    ~BlockWriter() {
        if (started) {
            {
                std::lock_guard lock(mutex);
                ending = true;
            }
            changed.notify_all();
            pthread_join(thread, nullptr);
        }
    }
};

// Made at its first use, so that it is ended before the writers whose blocks it may hold
// (statics made before it) are.
BlockWriter& theBlockWriter() {
    static BlockWriter writer;
    return writer;
}

HandedBlock& blockOf(BlockWriter& writer, BlockTicket ticket) {
    return writer.blocks[(ticket - 1) % blocksInHand];
}

// The writing thread needs little stack; a small one keeps its address space small too, for
// a program run under a limit of it.
constexpr std::size_t blockWriterStack = 256 * 1024;

void* writeBlocks(void* /*unused*/) {
    BlockWriter& writer = theBlockWriter();
    std::unique_lock lock(writer.mutex);
    while (true) {
        writer.changed.wait(lock, [&] { return writer.written < writer.handed || writer.ending; });
        if (writer.written == writer.handed) {
            return nullptr;
        }
        const HandedBlock block = blockOf(writer, writer.written + 1);
        lock.unlock();
        int error = writeWhole(block.descriptor, block.block);
        const off_t end =
            error == 0 && block.startWriteback ? lseek(block.descriptor, 0, SEEK_CUR) : off_t{-1};
        lock.lock();
        blockOf(writer, writer.written + 1).error = error;
        blockOf(writer, writer.written + 1).end = end;
        ++writer.written;
        writer.changed.notify_all();
    }
}

// Starts the thread when it is first needed; false when the system refuses one.
bool blockWriterRunning() {
    BlockWriter& writer = theBlockWriter();
    if (!writer.started) {
        writer.started = startQuietThread(writer.thread, blockWriterStack, writeBlocks, nullptr);
    }
    return writer.started;
}

// A block written from begin to end: its file's writeback is started once a chunk of it
// waits. A file not among the last few starts at the block (a new file at 0, or one whose
// descriptor was taken again), and so does one written again before where it was.
void addWriteback(BlockWriter& writer, Writebacks& writebacks, int descriptor, off_t begin,
                  off_t end) {
    WritebackStart* start = nullptr;
    for (WritebackStart& file : writer.writebackStarts) {
        if (file.descriptor == descriptor) {
            start = &file;
        }
    }
    if (start == nullptr) {
        start = &writer.writebackStarts[writer.nextWritebackStart];
        writer.nextWritebackStart = (writer.nextWritebackStart + 1) % writebackFiles;
        *start = WritebackStart{descriptor, begin};
    }
    if (begin < start->from) {
        start->from = begin;
    }
    if (end - start->from >= writebackChunk) {
        writebacks.ranges[writebacks.count++] = {descriptor, {start->from, end - start->from}};
        start->from = end;
    }
}

// The outcomes of the blocks written since the last call, on the program's own thread, so
// that only it ever touches an outcome, and the writebacks to start; called with the mutex
// held.
void giveOutcomes(BlockWriter& writer, Writebacks& writebacks) {
    for (; writer.settled < writer.written; ++writer.settled) {
        HandedBlock& block = blockOf(writer, writer.settled + 1);
        if (block.error != 0) {
            *block.outcome = block.error;
        }
        const auto size = static_cast<off_t>(block.block.size());
        if (block.end >= size) {
            addWriteback(writer, writebacks, block.descriptor, block.end - size, block.end);
        }
        block = HandedBlock{};
    }
}

// The writeback of the blocks' own pages (the file's earlier ones are on their way
// already), a chunk at a time, started on the program's thread, which mostly waits for the
// writing thread meanwhile, so that the writing thread only copies.
void startWritebacks(const Writebacks& writebacks) {
    for (std::size_t k = 0; k < writebacks.count; ++k) {
        const auto& [descriptor, range] = writebacks.ranges[k];
        sync_file_range(descriptor, range.first, range.second, SYNC_FILE_RANGE_WRITE);
    }
}

}  // namespace

BlockTicket startBlockWrite(int descriptor, std::string_view block, int& outcome,
                            bool startWriteback) {
    if (!blockWriterRunning()) {
        return 0;
    }
    BlockWriter& writer = theBlockWriter();
    Writebacks writebacks;
    {
        std::unique_lock lock(writer.mutex);
        writer.changed.wait(lock, [&] { return writer.handed - writer.written < blocksInHand; });
        giveOutcomes(writer, writebacks);
        ++writer.handed;
        blockOf(writer, writer.handed) = HandedBlock{descriptor, startWriteback, block, &outcome};
    }
    writer.changed.notify_all();
    startWritebacks(writebacks);
    return writer.handed;
}

void settleBlockWrite() {
    // Tickets are handed on the program's own thread alone, the one that settles them.
    settleBlockWrite(theBlockWriter().handed);
}

void settleBlockWrite(BlockTicket ticket) {
    BlockWriter& writer = theBlockWriter();
    if (!writer.started || ticket == 0) {
        return;
    }
    Writebacks writebacks;
    {
        std::unique_lock lock(writer.mutex);
        writer.changed.wait(lock, [&] { return writer.written >= ticket; });
        giveOutcomes(writer, writebacks);
    }
    startWritebacks(writebacks);
}

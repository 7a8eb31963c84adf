// The writing thread on POSIX: one pthread with a small stack, started at the first block
// handed to it, and joined at the program's end once the block in hand is written.
#include "platform/block_writer.h"

#include <pthread.h>
#include <signal.h>

#include <condition_variable>
#include <mutex>

#include "platform/posix/whole_write.h"

namespace {

struct BlockWriter {
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool written = true;  // the block in hand, if any, has been written
    bool ending = false;  // the program is ending: the thread returns
    int descriptor = -1;
    std::string_view block;
    int* outcome = nullptr;  // where the block's errno goes, until it is settled
    int error = 0;
    pthread_t thread{};

    BlockWriter() = default;
    BlockWriter(const BlockWriter&) = delete;
    BlockWriter& operator=(const BlockWriter&) = delete;
    // At the program's end the thread finishes the block in hand and returns.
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

// The writing thread needs little stack; a small one keeps its address space small too, for
// a program run under a limit of it.
constexpr std::size_t blockWriterStack = 256 * 1024;

void* writeBlocks(void* /*unused*/) {
    BlockWriter& writer = theBlockWriter();
    std::unique_lock lock(writer.mutex);
    while (true) {
        writer.changed.wait(lock, [&] { return !writer.written || writer.ending; });
        if (writer.written) {
            return nullptr;
        }
        lock.unlock();
        int error = writeWhole(writer.descriptor, writer.block);
        lock.lock();
        writer.error = error;
        writer.written = true;
        writer.changed.notify_all();
    }
}

// Starts the thread when it is first needed; false when the system refuses one.
bool blockWriterRunning() {
    BlockWriter& writer = theBlockWriter();
    if (!writer.started) {
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_attr_setstacksize(&attributes, blockWriterStack);
        // The thread holds every signal off, so that the main thread handles them all.
        sigset_t all;
        sigset_t previous;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &previous);
        writer.started = pthread_create(&writer.thread, &attributes, writeBlocks, nullptr) == 0;
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        pthread_attr_destroy(&attributes);
    }
    return writer.started;
}

}  // namespace

bool startBlockWrite(int descriptor, std::string_view block, int& outcome) {
    settleBlockWrite();
    if (!blockWriterRunning()) {
        return false;
    }
    BlockWriter& writer = theBlockWriter();
    {
        std::lock_guard lock(writer.mutex);
        writer.descriptor = descriptor;
        writer.block = block;
        writer.outcome = &outcome;
        writer.written = false;
    }
    writer.changed.notify_all();
    return true;
}

void settleBlockWrite() {
    BlockWriter& writer = theBlockWriter();
    if (!writer.started) {
        return;
    }
    std::unique_lock lock(writer.mutex);
    writer.changed.wait(lock, [&] { return writer.written; });
    if (writer.outcome != nullptr) {
        if (writer.error != 0) {
            *writer.outcome = writer.error;
        }
        writer.outcome = nullptr;
    }
}

// The all-or-nothing append to the records file.
#include "cardbook/files/records_append.h"

#include <cstdint>
#include <string>
#include <vector>

#include "cardbook/files/records_lock.h"
#include "platform/byte_file.h"
#include "platform/program_stop.h"

namespace {

// Opens the records file for the append, creating it when no entry of the name exists,
// and takes its exclusive lock. A file that loses its name while this run waits for the
// lock (another run's failed first import removed the file it had made) is let go, and
// the open starts over. Returns whether this run created the file it holds.
bool openAndLockForAppend(ByteFile& records, const std::string& name) {
    for (;;) {
        bool created = createNewByteFile(records, name);
        if (!created) {
            openByteFileOrStop(records, name);
        }
        if (lockRecordsFileUnlessGone(records, FileLock::exclusive)) {
            return created;
        }
    }
}

// Undoes a failed append while the exclusive lock is still held, so that no other run
// sees or writes the file in between, and stops with the errno of the failure. This run's
// bytes are those from oldSize to the end of what it wrote; they are cut off again and the
// cut synced. A file that this run created is removed once it is empty again, when its
// name still leads to it. A file longer than this run made it (a program that does not
// take the lock wrote behind it) is neither cut nor removed.
[[noreturn]] void undoAppendAndStop(ByteFile& records, bool created, std::uint64_t oldSize,
                                    int errnoValue) {
    if (storedByteFileSize(records) == byteFileSize(records)) {
        truncateByteFile(records, oldSize);
        syncByteFile(records);
        if (created && oldSize == 0) {
            deleteByteFileIfNamed(records);
        }
    }
    closeByteFile(records);  // and with it the lock
    stopOnSystemError(errnoValue, "writing", records.name);
}

}  // namespace

void appendRoundsToRecordsFile(const std::string& name, const std::string& title,
                               const HoleCard& pars, const std::vector<RoundRecord>& rounds) {
    ByteFile records;
    // Under the lock the file is the archive its name leads to now, and its length is where
    // this run's rounds go, whatever other runs appended meanwhile.
    bool created = openAndLockForAppend(records, name);
    std::uint64_t oldSize = byteFileSize(records);
    if (oldSize != 0) {
        stopUnlessWholeRecordsFile(records.name, oldSize);
    }

    // An empty file, left by a crash between its create and its first write, or made by
    // hand, gets the header with the rounds.
    std::vector<std::uint8_t> bytes;
    if (oldSize == 0) {
        auto header = recordsHeaderBytes(title, pars);
        bytes.assign(header.begin(), header.end());
    }
    for (const RoundRecord& round : rounds) {
        auto record = roundRecordBytes(round);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }

    if (!bytes.empty()) {
        seekByteFile(records, oldSize);
        int failure = tryWriteFileBytes(records, bytes);
        if (failure == 0) {
            failure = trySyncByteFile(records);
        }
        if (failure != 0) {
            undoAppendAndStop(records, created, oldSize, failure);
        }
    }
    closeByteFile(records);  // and with it the lock
}

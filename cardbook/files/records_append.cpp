// The all-or-nothing append to the records file.
#include "cardbook/files/records_append.h"

#include <cstdint>
#include <string>
#include <vector>

#include "cardbook/files/records_lock.h"
#include "platform/byte_file.h"
#include "platform/program_stop.h"

namespace {

// Undoes a failed append and stops with the errno of the failure. A file that this run
// created and found empty goes again; any other is cut back to the length it had.
[[noreturn]] void undoAppendAndStop(ByteFile& records, bool created, std::uint64_t oldSize,
                                    int errnoValue) {
    truncateByteFile(records, oldSize);
    syncByteFile(records);
    closeByteFile(records);
    if (created && oldSize == 0) {
        deleteFile(records.name);
    }
    stopOnSystemError(errnoValue, "writing", records.name);
}

}  // namespace

void appendRoundsToRecordsFile(const std::string& name, const std::string& title,
                               const HoleCard& pars, const std::vector<RoundRecord>& rounds) {
    ByteFile records;
    bool created = createNewByteFile(records, name);
    if (!created) {
        openByteFileOrStop(records, name);
    }
    // Under the lock the file is the archive its name leads to now, and its length is where
    // this run's rounds go, whatever other runs appended meanwhile.
    lockRecordsFile(records, FileLock::exclusive);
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

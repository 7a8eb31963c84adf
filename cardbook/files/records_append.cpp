// The all-or-nothing append to the records file.
#include "cardbook/files/records_append.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/byte_file.h"
#include "platform/dir_search.h"
#include "platform/program_stop.h"

namespace {

// Undoes a failed append and stops with the errno of the failure.
[[noreturn]] void undoAppendAndStop(ByteFile& records, const std::string& name, bool created,
                                    std::uint64_t oldSize, int errnoValue) {
    if (created) {
        closeByteFile(records);
        deleteFile(name);
    } else {
        truncateByteFile(records, oldSize);
        syncByteFile(records);
        closeByteFile(records);
    }
    stopOnSystemError(errnoValue, "writing", name);
}

}  // namespace

void appendRoundsToRecordsFile(const std::string& name, const std::string& title,
                               const HoleCard& pars, const std::vector<RoundRecord>& rounds) {
    ByteFile records;
    bool created = !entryExists(name);
    std::vector<std::uint8_t> bytes;
    if (created) {
        createByteFile(records, name);
        auto header = recordsHeaderBytes(title, pars);
        bytes.assign(header.begin(), header.end());
    } else if (rounds.empty()) {
        return;
    } else {
        openByteFileOrStop(records, name);
    }

    for (const RoundRecord& round : rounds) {
        auto record = roundRecordBytes(round);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }

    std::uint64_t oldSize = byteFileSize(records);
    seekByteFile(records, oldSize);
    int failure = tryWriteFileBytes(records, bytes);
    if (failure == 0) {
        failure = trySyncByteFile(records);
    }
    if (failure != 0) {
        undoAppendAndStop(records, name, created, oldSize, failure);
    }
    closeByteFile(records);
}

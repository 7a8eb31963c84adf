// The synced backup copy of the records file.
#include "tarnwick/backup_copy.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "platform/program_stop.h"

namespace {

// Past this many backups of one archive something else is wrong.
constexpr int mostBackups = 1000;
constexpr std::uint64_t copyBlock = 1024 * 1024;

std::string backupName(const std::string& name, int number) {
    std::string backup = name + ".bak";
    if (number > 0) {
        backup += '.';
        backup += std::to_string(number);
    }
    return backup;
}

// The error arrives as a value, so closing and deleting the partial copy cannot change what is
// reported.
[[noreturn]] void dropCopyAndStop(ByteFile& copy, int error, const char* operation) {
    closeByteFile(copy);
    deleteFile(copy.name);
    stopOnSystemError(error, operation, copy.name);
}

}  // namespace

std::string makeBackupCopy(ByteFile& file) {
    ByteFile copy;
    int number = 0;
    // Creating the file is itself the test for a free name, so there is no gap between a check and
    // the creation. Numbers 0 to 999 are tried before it stops.
    while (!createNewByteFile(copy, backupName(file.name, number))) {
        if (++number == mostBackups) {
            stopOnSystemError(EEXIST, "creating", backupName(file.name, number));
        }
    }
    std::vector<std::uint8_t> block;
    seekByteFile(file, 0);
    for (std::uint64_t done = 0; done < byteFileSize(file); done += block.size()) {
        // The last block is cut to the rest: 2.5 MiB goes as 1, 1 and 0.5 MiB.
        block.resize(static_cast<std::size_t>(std::min(copyBlock, byteFileSize(file) - done)));
        readFileBytes(file, block);
        if (int error = tryWriteFileBytes(copy, block); error != 0) {
            dropCopyAndStop(copy, error, "writing");
        }
    }
    if (int error = trySyncByteFile(copy); error != 0) {
        dropCopyAndStop(copy, error, "syncing");
    }
    closeByteFile(copy);
    // Syncing the file covers its bytes; its new name is an entry in the directory, which needs a
    // sync of its own to outlast a crash.
    if (int error = trySyncDirectoryOf(copy.name); error != 0) {
        stopOnSystemError(error, "syncing the directory of", copy.name);
    }
    return copy.name;
}

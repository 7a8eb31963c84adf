// The synced backup copy of the records file.
#include "tarnwick/archive/backup_copy.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "common/course_files.h"
#include "platform/program_stop.h"
#include "platform/replacement_file.h"

namespace {

// Past this many backups of one archive something else is wrong.
constexpr int mostBackups = 1000;
constexpr std::uint64_t copyBlock = 1024 * 1024;

}  // namespace

std::string makeBackupCopy(ByteFile& file) {
    // The copy has no name until it is complete and on the device, so that whatever ends
    // the program, no backup is ever a part of the archive.
    ReplacementFile copy;
    beginCopyOf(copy, recordsBackupName(file.name, 0), file);
    std::vector<std::uint8_t> block;
    seekByteFile(file, 0);
    for (std::uint64_t done = 0; done < byteFileSize(file); done += block.size()) {
        block.resize(static_cast<std::size_t>(std::min(copyBlock, byteFileSize(file) - done)));
        readFileBytes(file, block);
        writeReplacement(copy, block);
    }
    for (int number = 0; number < mostBackups; ++number) {
        std::string name = recordsBackupName(file.name, number);
        if (tryCommitAsNewFile(copy, name, true)) {
            return name;
        }
    }
    abandonReplacement(copy);
    stopOnSystemError(EEXIST, "creating", recordsBackupName(file.name, mostBackups));
}

// Taking the records file's lock, waiting for another run when it must.
#include "cardbook/files/records_lock.h"

#include <cerrno>
#include <string>

#include "common/letter_case.h"
#include "platform/console.h"
#include "platform/program_stop.h"

bool lockRecordsFileUnlessGone(ByteFile& records, FileLock lock) {
    // The first try does not wait, so the message below appears only when another run really holds
    // the lock.
    LockOutcome outcome = lockByteFileUnlessGone(records, lock, false);
    if (outcome == LockOutcome::busy) {
        consoleWriteLine("Another run is using " + upperCase(records.name) +
                         "; waiting for it to finish...");
        outcome = lockByteFileUnlessGone(records, lock, true);
    }
    return outcome == LockOutcome::locked;
}

void lockRecordsFile(ByteFile& records, FileLock lock) {
    // Copied before the attempt, because the file is already closed when the lock fails and the
    // error text still needs its name.
    std::string name = records.name;
    if (!lockRecordsFileUnlessGone(records, lock)) {
        stopOnSystemError(ENOENT, "opening", name);
    }
}

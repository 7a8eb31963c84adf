// Taking the records file's lock, waiting for another run when it must.
#include "cardbook/files/records_lock.h"

#include "common/letter_case.h"
#include "platform/console.h"

void lockRecordsFile(ByteFile& records, FileLock lock) {
    if (lockByteFile(records, lock, false)) {
        return;
    }
    consoleWriteLine("Another run is using " + upperCase(records.name) +
                     "; waiting for it to finish...");
    lockByteFile(records, lock, true);
}

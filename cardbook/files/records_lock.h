// The lock on the records file that lets runs of CARDBOOK (and the archive tool) share it:
// the walk reads under a shared lock, the append writes under an exclusive one, and neither
// is held while a question waits for the user.
#pragma once

#include "platform/byte_file.h"

// Takes the lock on the open records file, saying once on the console that another run is
// using the file when it has to wait for it. Afterwards the file is the one its name leads
// to, with its size read under the lock (byte_file.h, lockByteFile).
void lockRecordsFile(ByteFile& records, FileLock lock);

// The same for the append, which starts over when the file's name has gone while it
// waited (another run's failed first import removed the file it had made): false, the
// file then closed.
bool lockRecordsFileUnlessGone(ByteFile& records, FileLock lock);

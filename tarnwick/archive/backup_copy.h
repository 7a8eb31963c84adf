// The copy of the whole records file that tarnwick keeps beside it before it changes it:
// COURSE.REC.bak, or COURSE.REC.bak.1, .bak.2, ... when that name is taken in any letter
// case. It is always a new file (never one written over), and it has its name only once it
// is complete and synced, with its directory, before the archive is touched. It has the
// archive's owner and group (where the process may give them) and its mode, so that the
// backup of a private archive is as private.
#pragma once

#include <string>

#include "platform/byte_file.h"

// Copies every byte of the open file into the first free backup name beside it and
// returns that name. On a failure the program stops, the archive as it was and no copy
// left behind.
std::string makeBackupCopy(ByteFile& file);

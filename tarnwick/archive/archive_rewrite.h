// What a rewrite of the archive relies on when it takes the exclusive lock after a question
// that waited without any lock: the archive as it was seen before (ArchiveSnapshot), so
// that the rewrite changes what was shown and nothing else, and the file that the
// archive's name leads to, which the rewrite replaces. Used by remove.
#pragma once

#include <cstdint>
#include <string>

#include "platform/byte_file.h"
#include "tarnwick/archive/course_archive.h"

// The archive as it was seen: which file, how long, and a digest of all its bytes.
struct ArchiveSnapshot {
    FileIdentity identity;
    std::uint64_t size = 0;
    std::uint64_t digest = 0;
};

// Reads the whole open archive for its digest.
ArchiveSnapshot takeArchiveSnapshot(CourseArchive& archive);

// Whether the locked archive is still the file of the snapshot, which its name still leads
// to, and begins with the very bytes of the snapshot: rounds appended since (as CARDBOOK's
// import appends them) are the only change allowed. An archive replaced, cut or rewritten
// in place since (a backup copied over it) may hold other rounds under the numbers that
// were shown.
bool archiveStillHolds(CourseArchive& archive, const ArchiveSnapshot& snapshot);

// The file that the archive's name leads to through its links, which a rewrite replaces,
// so that a linked archive stays one file and the link stays a link.
std::string archiveFileName(const CourseArchive& archive);

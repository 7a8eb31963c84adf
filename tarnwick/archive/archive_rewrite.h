// The one way tarnwick rewrites an archive (remove, rename, merge, restore from a backup):
// the archive as it was seen before a question that waited without any lock
// (ArchiveSnapshot), looked at again under the exclusive lock, so that the rewrite changes
// what was shown and nothing else; then the whole old file kept as a synced backup
// (backup_copy.h), and the new archive written complete beside the old one, synced and
// renamed over the file that the archive's name leads to, so that a reader, a crash or a
// full device leaves the old archive or the new one, never a mix.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/byte_file.h"
#include "platform/replacement_file.h"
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

// Takes the exclusive lock again and says whether the archive still holds the snapshot
// (archiveStillHolds); when it does, it also stops unless the archive is whole, since a
// half record appended meanwhile would be cut by the rewrite.
bool relockUnchanged(CourseArchive& archive, const ArchiveSnapshot& snapshot);

// A rewrite of the locked archive under way: the new archive, the bytes not yet written
// to it, and the backup's name.
struct ArchiveRewrite {
    ReplacementFile replacement;
    std::vector<std::uint8_t> block;
    std::string backup;
};

// Begins the new archive, so that an archive made read-only, or a directory that takes no
// new file, refuses the change before a backup is made; then makes the backup.
void beginArchiveRewrite(ArchiveRewrite& rewrite, CourseArchive& archive);
// Appends to the new archive (in blocks of about a mebibyte).
void writeArchiveRewrite(ArchiveRewrite& rewrite, std::span<const std::uint8_t> bytes);
// Copies the locked archive's header into the new archive, and leaves the file at round 1.
void copyArchiveHeader(CourseArchive& archive, ArchiveRewrite& rewrite);
// Syncs the new archive, renames it over the old one and closes the archive; returns the
// backup's name.
std::string finishArchiveRewrite(ArchiveRewrite& rewrite, CourseArchive& archive);

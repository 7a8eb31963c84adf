// The backups that tarnwick keeps beside an archive (backup_copy.h), as backups lists them
// and restore --backup takes one: each one's name, when it was last changed, its size and
// rounds, and how the archive differs from it, in rounds that the archive holds and the
// backup lacks (added since) and rounds that the backup holds and the archive lacks
// (removed since), identical records counted with multiplicity as a merge counts them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/byte_file.h"
#include "tarnwick/archive/course_archive.h"

struct ArchiveBackup {
    std::string name;  // in the archive's directory, as the archive's name has it
    int number = 0;    // 0 for .bak, n for .bak.n
    FileChangeTime changed;
    std::uint64_t size = 0;
    std::uint64_t rounds = 0;  // whole round records
    bool whole = true;         // the header and whole round records only
    std::uint64_t added = 0;
    std::uint64_t removed = 0;
};

// The names of the archive's backups in its directory, by number.
std::vector<std::string> archiveBackupNames(const CourseArchive& archive);

// Every backup of the open archive, the most recently changed first (the higher number
// first for the same time), each compared with the archive's rounds.
std::vector<ArchiveBackup> archiveBackups(CourseArchive& archive);

// The name of the archive's backup that the user named: as backups lists it, or its name
// in the archive's directory; empty when it names none of them.
std::string archiveBackupNamed(const CourseArchive& archive, const std::string& named);

// Every byte of the records file of that name, read under its shared lock.
std::vector<std::uint8_t> readWholeRecordsFile(const std::string& name);

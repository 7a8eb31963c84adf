// The backups beside an archive and how the archive differs from each.
#include "tarnwick/archive/archive_backups.h"

#include <algorithm>
#include <span>

#include "common/course_files.h"
#include "common/letter_case.h"
#include "platform/dir_search.h"
#include "tarnwick/archive/archive_merge.h"

// Finds the numbered backups beside an archive and measures how each differs from it. A directory
// search gives candidate entries, and those for which recordsBackupNumber returns a negative
// number are dropped; the rest are ordered by number, then by name. That listing feeds both
// archiveBackups, which opens and compares each backup, and archiveBackupNamed, which accepts a
// user's name only if it is in the listing. readWholeRecordsFile stands apart and copies one
// records file byte for byte.
std::vector<std::string> archiveBackupNames(const CourseArchive& archive) {
    const std::string& records = archive.file.name;
    const std::string directory(directoryPart(records));
    std::vector<std::pair<int, std::string>> numbered;
    for (const std::string& entry :
         findEntries(directory, recordsBackupPattern(nameWithoutExtension(records)))) {
        const int number = recordsBackupNumber(records, entry);
        if (number >= 0) {
            numbered.emplace_back(number, directory + entry);
        }
    }
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::string> names;
    names.reserve(numbered.size());
    for (auto& [number, name] : numbered) {
        names.push_back(std::move(name));
    }
    return names;
}

std::vector<std::uint8_t> readWholeRecordsFile(const std::string& name) {
    CourseArchive file;
    openRecordsFileAt(file, name);
    std::vector<std::uint8_t> bytes(byteFileSize(file.file));
    // Reading starts at byte 0 wherever the opening left the position, so the header is among the
    // bytes returned.
    seekByteFile(file.file, 0);
    readFileBytes(file.file, bytes);
    closeCourseArchive(file);
    return bytes;
}

std::vector<ArchiveBackup> archiveBackups(CourseArchive& archive) {
    // The archive's records are read once and serve the comparison with every backup.
    const std::vector<std::uint8_t> own = readArchiveRecords(archive);
    std::vector<ArchiveBackup> backups;
    for (const std::string& name : archiveBackupNames(archive)) {
        ArchiveBackup backup;
        backup.name = name;
        backup.number =
            recordsBackupNumber(archive.file.name, name.substr(directoryPart(name).size()));
        CourseArchive file;
        openRecordsFileAt(file, name);
        backup.changed = byteFileChangeTime(file.file);
        backup.size = file.size;
        backup.rounds = file.roundCount;
        backup.whole = isWholeRecordsFile(file.size);
        const std::vector<std::uint8_t> records = readArchiveRecords(file);
        closeCourseArchive(file);
        // The order of the arguments matters: the archive is the holder, so true marks a record of
        // the backup that the archive lacks.
        const std::vector<bool> notHeld = roundsNotHeld(own, records);
        const auto removed =
            static_cast<std::uint64_t>(std::count(notHeld.begin(), notHeld.end(), true));
        backup.removed = removed;
        // Backup rounds that were not removed each pair with one archive round, and the archive's
        // remaining rounds are the added ones. With 12 rounds in the archive, 10 in the backup and
        // 2 removed, 8 pair up and 12 - 8 = 4 were added.
        backup.added = own.size() / roundRecordSize - (backup.rounds - removed);
        backups.push_back(std::move(backup));
    }
    std::sort(backups.begin(), backups.end(), [](const ArchiveBackup& a, const ArchiveBackup& b) {
        if (a.changed.secondsSinceEpoch != b.changed.secondsSinceEpoch) {
            return a.changed.secondsSinceEpoch > b.changed.secondsSinceEpoch;
        }
        if (a.changed.nanoseconds != b.changed.nanoseconds) {
            return a.changed.nanoseconds > b.changed.nanoseconds;
        }
        return a.number > b.number;
    });
    return backups;
}

std::string archiveBackupNamed(const CourseArchive& archive, const std::string& named) {
    const std::string entry = named.substr(directoryPart(named).size());
    if (recordsBackupNumber(archive.file.name, entry) < 0) {
        return {};
    }
    for (const std::string& name : archiveBackupNames(archive)) {
        const std::string backupEntry = name.substr(directoryPart(name).size());
        // The name must be the listed one exactly or carry no directory part; letter case is
        // ignored only in the latter form.
        if ((named == name || named == entry) && upperCase(backupEntry) == upperCase(entry)) {
            return name;
        }
    }
    return {};
}

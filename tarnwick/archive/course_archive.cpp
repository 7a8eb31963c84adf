// Finding, opening and locking a course's records file, and reading its header.
#include "tarnwick/archive/course_archive.h"

#include "common/course_files.h"
#include "common/cp437_text.h"
#include "common/letter_case.h"
#include "common/utf8_text.h"
#include "platform/dir_search.h"
#include "platform/program_stop.h"
#include "tarnwick/archive/course_listing.h"
#include "tarnwick/output/diagnostics.h"
#include "tarnwick/output/suggested_command.h"

namespace {

// Turns a course name or a path into an open, locked records file whose size, header and round
// count are known. Each open ends in lockArchive, which calls readSizeAndHeader only once the lock
// is held, so the fields describe the file as it stands under that lock. Reading all records and
// judging whether the archive is whole rely on those fields, so they need a successful open first.
// A course that can't be found or told apart comes back as refusal text; an empty text means the
// archive is open.
void readSizeAndHeader(CourseArchive& archive) {
    archive.size = byteFileSize(archive.file);
    archive.headerComplete = archive.size >= recordsHeaderSize;
    // Cleared first because an archive can be locked again after it changed: one now shorter than
    // its header must not keep the old title, pars or count.
    archive.title.clear();
    archive.titleField = {};
    archive.pars = HoleCard{};
    archive.roundCount = 0;
    if (archive.headerComplete) {
        seekByteFile(archive.file, 0);
        readFileBytes(archive.file, archive.titleField);
        // The raw title field was just read from the same place, so the header is parsed from the
        // start again.
        seekByteFile(archive.file, 0);
        readRecordsHeader(archive.file, archive.title, archive.pars);
        // The division drops an incomplete last record: 130 bytes give (130 - 40) / 37 = 2 rounds,
        // with 16 bytes left over.
        archive.roundCount = (archive.size - recordsHeaderSize) / roundRecordSize;
    }
}

}  // namespace

std::string courseOfTypedName(std::string typed) {
    const std::size_t nameStart = typed.rfind('/') + 1;  // 0 without a directory part
    const std::size_t extensionSize = recordsFileExtension.size();
    // Strictly longer, so that a name that is nothing but the extension, such as golf/.REC, stays
    // as typed.
    if (typed.size() > nameStart + extensionSize &&
        upperCase(typed).ends_with(recordsFileExtension)) {
        typed.resize(typed.size() - extensionSize);
    }
    return typed;
}

std::string findRecordsFile(const std::string& course) {
    std::string name = recordsFileName(course);
    return entryExists(name) ? resolveExistingName(name) : std::string();
}

std::string openCourseArchive(CourseArchive& archive, const std::string& course,
                              ArchiveAccess access) {
    archive.course = course;
    if (std::vector<std::string> twins = entriesOfDoubtfulName(recordsFileName(course));
        !twins.empty()) {
        return doubtfulRecordsFileText(course, twins);
    }
    std::string name = findRecordsFile(course);
    if (name.empty()) {
        return noRecordsFileText(course);
    }
    if (access == ArchiveAccess::reading) {
        openByteFileForReadingOrStop(archive.file, name);
        lockArchive(archive, FileLock::shared);
    } else {
        openByteFileOrStop(archive.file, name);
        lockArchive(archive, FileLock::exclusive);
    }
    return {};
}

std::string openRecordsFileAt(CourseArchive& archive, const std::string& path) {
    if (!entryExists(path)) {
        return openCourseArchive(archive, path, ArchiveAccess::reading);
    }
    archive.course = path;
    openByteFileForReadingOrStop(archive.file, path);
    lockArchive(archive, FileLock::shared);
    return {};
}

void closeCourseArchive(CourseArchive& archive) {
    closeByteFile(archive.file);
}

void lockArchive(CourseArchive& archive, FileLock lock) {
    if (!lockByteFile(archive.file, lock, false)) {
        sayNote("another program is using " + archive.file.name + "; waiting for it to finish");
        lockByteFile(archive.file, lock, true);
    }
    // Only now, since another program may have changed the length while this one waited.
    readSizeAndHeader(archive);
}

std::uint64_t roundOffset(std::uint64_t number) {
    // Rounds count from 1: round 1 lies at 40, round 3 at 40 + 37 * 2 = 114. Number 0 would wrap
    // round to offset 3, inside the header.
    return recordsHeaderSize + roundRecordSize * (number - 1);
}

void seekArchiveRound(CourseArchive& archive, std::uint64_t number) {
    seekByteFile(archive.file, roundOffset(number));
}

std::vector<std::uint8_t> readArchiveRecords(CourseArchive& archive) {
    std::vector<std::uint8_t> records(archive.roundCount * roundRecordSize);
    seekArchiveRound(archive, 1);
    readFileBytes(archive.file, records);
    return records;
}

void stopUnlessArchiveIsWhole(const CourseArchive& archive) {
    if (isWholeRecordsFile(archive.size)) {
        return;
    }
    std::string detail = incompleteRecordsFileText(archive.size);
    // An incomplete round record is what repair cuts off; a header cut short it cannot
    // make up.
    if (archive.headerComplete) {
        detail += "; to cut it off, run " + suggestedCommand({"repair", archive.course});
    }
    stopProgram(unexpectedEndOfFile, "reading", archive.file.name, detail);
}

std::string courseDataName(const std::string& recordsFileName) {
    // The directory goes first, so that only the file's own name loses an extension:
    // golf.d/MOOR.REC gives MOOR.
    const std::string name = nameWithoutExtension(
        std::string_view(recordsFileName).substr(directoryPart(recordsFileName).size()));
    return isUtf8(name) ? name : cp437AsUtf8(name);
}

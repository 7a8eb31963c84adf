// Finding, opening and locking a course's records file, and reading its header.
#include "tarnwick/course_archive.h"

#include "common/letter_case.h"
#include "platform/dir_search.h"
#include "platform/program_stop.h"
#include "tarnwick/diagnostics.h"

namespace {

// The size test keeps substr from starting before the text and leaves out a bare ".REC", which has
// no course name before it. The answer only adds a hint to the refusal; the lookup is the same
// either way.
bool endsWithRecordsExtension(const std::string& name) {
    return name.size() > 4 && upperCase(name.substr(name.size() - 4)) == ".REC";
}

}  // namespace

// The extension is always appended, so "MOOR.REC" looks for "MOOR.REC.REC".
std::string findRecordsFile(const std::string& course) {
    std::string name = course + ".REC";
    return entryExists(name) ? resolveExistingName(name) : std::string();
}

// True means opened, not whole: a short header or a cut-off last record still returns true, so
// callers that need whole records also ask archiveIsWhole or stopUnlessArchiveIsWhole.
bool openCourseArchive(CourseArchive& archive, const std::string& course) {
    archive.course = course;
    std::string name = findRecordsFile(course);
    if (name.empty()) {
        std::string message = "no records file " + course + ".REC for the course " + course;
        if (endsWithRecordsExtension(course)) {
            message += " (name the course without .REC)";
        }
        sayOnStandardError(message);
        return false;
    }
    openByteFileOrStop(archive.file, name);
    std::uint64_t size = byteFileSize(archive.file);
    archive.headerComplete = size >= recordsHeaderSize;
    // Reset first, so that a short file or a reused archive shows no rounds, title or pars of an
    // earlier one.
    archive.roundCount = 0;
    archive.tailBytes = 0;
    archive.title.clear();
    archive.pars = HoleCard{};
    if (archive.headerComplete) {
        readRecordsHeader(archive.file, archive.title, archive.pars);
        // The sizes are unsigned, so this subtraction needs the header check above. A file of 161
        // bytes has 121 after its 40-byte header: 3 rounds of 37 and a tail of 10.
        archive.roundCount = (size - recordsHeaderSize) / roundRecordSize;
        archive.tailBytes = (size - recordsHeaderSize) % roundRecordSize;
    }
    return true;
}

void closeCourseArchive(CourseArchive& archive) {
    closeByteFile(archive.file);
}

// Round 1 is at 40, round 3 at 114. Number must be at least 1: 0 wraps round to offset 3, inside
// the header.
std::uint64_t roundOffset(std::uint64_t number) {
    return recordsHeaderSize + roundRecordSize * (number - 1);
}

void seekArchiveRound(CourseArchive& archive, std::uint64_t number) {
    seekByteFile(archive.file, roundOffset(number));
}

// Both tests are needed, as a file with a short header has tailBytes 0.
bool archiveIsWhole(const CourseArchive& archive) {
    return archive.headerComplete && archive.tailBytes == 0;
}

void stopUnlessArchiveIsWhole(const CourseArchive& archive) {
    if (!archive.headerComplete) {
        stopProgram(unexpectedEndOfFile, "reading", archive.file.name,
                    "the file is " + std::to_string(byteFileSize(archive.file)) +
                        " bytes long, shorter than its 40-byte header");
    }
    if (archive.tailBytes != 0) {
        // One past the last complete round is where the tail begins: offset 151 after 3 rounds.
        stopProgram(unexpectedEndOfFile, "reading", archive.file.name,
                    "incomplete round record at offset " +
                        std::to_string(roundOffset(archive.roundCount + 1)) + " (" +
                        std::to_string(archive.tailBytes) + " of its 37 bytes); 'tarnwick repair " +
                        archive.course + "' cuts it off");
    }
}

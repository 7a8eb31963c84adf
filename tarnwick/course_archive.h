// A course's records file opened for reading under a shared lock, with its header and the
// number of its round records: what tarnwick's list, check, export and remove read the
// archive through. A course is named as CARDBOOK names it: a name, maybe with a directory
// part, whose records file is the name with ".REC" appended, found in that directory
// without regard to letter case.
#pragma once

#include <cstdint>
#include <string>

#include "cardbook/files/records_file.h"
#include "platform/byte_file.h"

struct CourseArchive {
    std::string course;            // as the user named it
    ByteFile file;                 // file.name is the records file's name as found
    bool headerComplete = false;   // the file is long enough for the 40-byte header
    std::string title;             // as stored, in code page 437
    HoleCard pars;                 // the course's pars, hole h in pars.holes[h]
    std::uint64_t roundCount = 0;  // complete round records
    std::uint64_t tailBytes = 0;   // bytes of an incomplete last record; 0 when none
};

// The name of the course's records file when one exists, else empty.
std::string findRecordsFile(const std::string& course);

// Opens the course's records file for reading and takes a shared lock on it, which it
// holds until closeCourseArchive; when another program holds the archive, it says so once
// on standard error and waits. Reads the header when the file is long enough for it.
// Returns false, having said so on standard error, when the course has no records file;
// any other failure stops the program.
bool openCourseArchive(CourseArchive& archive, const std::string& course);
void closeCourseArchive(CourseArchive& archive);

// The offset of round number (1 for the first record), and the position of the file put
// there, so that readRound reads that round next.
std::uint64_t roundOffset(std::uint64_t number);
void seekArchiveRound(CourseArchive& archive, std::uint64_t number);

// Whether the archive is long enough for its header and ends in no incomplete record.
bool archiveIsWhole(const CourseArchive& archive);
// Stops with unexpectedEndOfFile (200), naming the short header or the incomplete record
// and what to do about it, unless the archive is whole.
void stopUnlessArchiveIsWhole(const CourseArchive& archive);

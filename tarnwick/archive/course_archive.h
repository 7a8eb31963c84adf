// A course's records file opened and locked, with its header and the number of its round
// records: what tarnwick's subcommands read and change the archive through. A course is
// named as CARDBOOK names it: a name, maybe with a directory part, whose records file is
// the name with ".REC" appended, found in that directory without regard to letter case;
// the records file's own name names its course too.
// The lock is the one CARDBOOK's walk and append take, so that tarnwick never reads an
// append halfway and never changes the archive under a run of CARDBOOK.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "golf/files/records_file.h"
#include "platform/byte_file.h"

struct CourseArchive {
    std::string course;  // as the user named it
    ByteFile file;       // file.name is the records file's name as found
    std::uint64_t size = 0;
    bool headerComplete = false;  // the file is long enough for the 40-byte header
    std::string title;            // as stored, in code page 437, up to its first zero byte
    std::array<std::uint8_t, courseTitleWidth> titleField{};  // the title's 22 bytes
    HoleCard pars;                 // the course's pars, hole h in pars.holes[h]
    std::uint64_t roundCount = 0;  // complete round records
};

// How an archive is opened: for reading under a shared lock, or for reading and writing
// (to cut it in place) under an exclusive one.
enum class ArchiveAccess { reading, cutting };

// The course a typed name means: the name itself, or the name without its extension when
// it ends in ".REC" in any letter case (golf/BRAMBLE.rec is the course golf/BRAMBLE).
std::string courseOfTypedName(std::string typed);
// The name of the course's records file when one exists, else empty.
std::string findRecordsFile(const std::string& course);

// Opens the course's records file and locks it (archiveLock) until closeCourseArchive or
// unlockByteFile, then reads its size and header. Returns an empty text, or the refusal
// when the course has no records file (for a directory, with the courses in it that have
// one); any other failure stops the program.
std::string openCourseArchive(CourseArchive& archive, const std::string& course,
                              ArchiveAccess access);
void closeCourseArchive(CourseArchive& archive);

// The same open, for reading under the shared lock, of a records file named by its path
// (another course's archive, a backup, a copy from another machine), or else by its course
// as openCourseArchive names it.
std::string openRecordsFileAt(CourseArchive& archive, const std::string& path);

// Takes the lock on the open archive, saying once (a message) that another program is
// using it when it must wait; afterwards the file is the one its name leads to. Then
// reads the size and the header again, as they are under the lock.
void lockArchive(CourseArchive& archive, FileLock lock);

// The offset of round number (1 for the first record), and the position of the file put
// there, so that readRound reads that round next.
std::uint64_t roundOffset(std::uint64_t number);
void seekArchiveRound(CourseArchive& archive, std::uint64_t number);

// Every round record of the open archive, from round 1, one after the other in memory.
std::vector<std::uint8_t> readArchiveRecords(CourseArchive& archive);

// The course's name in tarnwick's data (the export, the JSON of players): the records
// file's name without its directory and extension, as the file system has it when that is
// UTF-8, and read as code page 437 otherwise, like the game's own texts.
std::string courseDataName(const std::string& recordsFileName);

// Stops with unexpectedEndOfFile (200), naming the incomplete header or round record and,
// for a round record, the repair that cuts it off ("tarnwick repair BRAMBLE", the course
// as the user named it), unless the archive holds its header and whole round records only.
void stopUnlessArchiveIsWhole(const CourseArchive& archive);

// The names of a course's files, in one place for CARDBOOK, tarnwick and the tools: the
// course name exactly as typed (maybe with a directory part) and an extension, all of them
// in the course's directory, and DATE.TMP, which is always the one of the current
// directory. Also the list of the files that nothing the suite writes may ever be.
//
// | name                | file                                            | kept  |
// |---------------------|-------------------------------------------------|-------|
// | <course>.H18        | the game's course file, only looked for         | yes   |
// | <course>.RES        | the game's results of the last round            | yes   |
// | <course>.HI         | the game's high-score file                      | yes   |
// | <course>.REC        | the records file, the archive of the course     | yes   |
// | <course>.REC.bak[.N]| tarnwick's backups of the records file          | yes   |
// | <course>.s .R .H    | CARDBOOK's reports, replaced on every run       | no    |
// | <course>.html       | tarnwick's chart page, unless -o names another  | no    |
// | DATE.TMP            | the real date saved by datemark                 | yes   |
//
// A kept file holds what the game or the player cannot make again: no report, export or
// chart may take its place. Names are matched without regard to letter case, as the
// game's DOS files are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view courseFileExtension = ".H18";
inline constexpr std::string_view resultsFileExtension = ".RES";
inline constexpr std::string_view highScoreFileExtension = ".HI";
inline constexpr std::string_view recordsFileExtension = ".REC";
inline constexpr std::string_view totalsReportExtension = ".s";
inline constexpr std::string_view roundsReportExtension = ".R";
inline constexpr std::string_view hallOfFameReportExtension = ".H";
inline constexpr std::string_view chartPageExtension = ".html";
// What a backup's name adds to the records file's name, before its number if any.
inline constexpr std::string_view recordsBackupExtension = ".bak";

// The pattern of every course file in a directory, for the list of valid courses.
inline constexpr std::string_view courseFilePattern = "*.H18";
// Header-only, so that datemark, which links nothing of the other programs, names it too.
inline constexpr const char* savedDateFileName = "DATE.TMP";

std::string courseFileName(std::string_view course);
std::string resultsFileName(std::string_view course);
std::string highScoreFileName(std::string_view course);
std::string recordsFileName(std::string_view course);
std::string totalsReportName(std::string_view course);
std::string roundsReportName(std::string_view course);
std::string hallOfFameReportName(std::string_view course);
std::string chartPageName(std::string_view course);

// The backup of a records file: number 0 is <records>.bak, number n is <records>.bak.n.
std::string recordsBackupName(std::string_view recordsName, int number);
// Whether the last component of a name is that of a records file's backup, as
// recordsBackupName makes them (COURSE.REC.bak, COURSE.REC.bak.N), in any letter case.
bool namesARecordsBackup(std::string_view name);
// The number of the backup of the records file (named maybe with a directory part) that
// the last component of a name is, letter case aside: 0 for <records>.bak, n for
// <records>.bak.n as recordsBackupName writes n; -1 when it is no backup of that file.
int recordsBackupNumber(std::string_view recordsName, std::string_view name);
// The pattern (for findEntries in the course's directory) of every backup of its records
// file: "<last component of course>.REC.bak*".
std::string recordsBackupPattern(std::string_view course);

// Every file of a course that CARDBOOK reads or writes, in the order of a run, DATE.TMP
// included: the names whose letter case must not be in doubt.
std::vector<std::string> courseFileNames(std::string_view course);

// The files of the course that no output may be, however it is reached (by a link, by
// "." or "..", by letter case, by a hard link): its four kept files and DATE.TMP. The
// backups are the entries that recordsBackupPattern finds.
std::vector<std::string> keptCourseFileNames(std::string_view course);

// Whether a name ends in the extension of the game's files or the records file (.REC,
// .RES, .HI, .H18, in any letter case).
bool endsInKeptExtension(std::string_view name);

// What tarnwick check finds and repair names, beside a length that is not 40 + 37 x k
// (incompleteRecordsFileText): the values in a records file that CARDBOOK does not write,
// pars outside 3 to 5 and round fields outside their values: a month outside 1 to 12, a
// day outside 1 to 31, a year before 1980, a tee, gender or condition code outside its
// list, a hole of 0 strokes. (The skill is one bit of its byte and so always one of its
// two values.) Each fault is one sentence, which the lines put after the file's name and
// the round; check writes the lines as its data and repair as messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "golf/files/records_file.h"
#include "tarnwick/archive/course_archive.h"
#include "tarnwick/output/diagnostics.h"

// One sentence per hole whose par lies outside 3 to 5.
std::vector<std::string> parFaults(const HoleCard& pars);

// One sentence per field of the round outside its values, in the order of the record.
void appendRoundFaults(std::vector<std::string>& faults, const RoundRecord& round);

// The most numbers of rounds with faults that writeArchiveFaults keeps.
inline constexpr std::size_t mostFaultyRoundsKept = 100;

// What writeArchiveFaults found: how many faults, how many rounds hold one, and the numbers
// of the first mostFaultyRoundsKept of those rounds.
struct ArchiveFaults {
    std::uint64_t count = 0;
    std::uint64_t faultyRounds = 0;
    std::vector<std::uint64_t> faultyRoundNumbers;
};

// Reads every round of the open archive from the first and writes a line for each fault
// of the pars, of a round and of the length, "HILL.REC: round 17: month 13 is outside 1 to
// 12"; returns what it found.
ArchiveFaults writeArchiveFaults(CourseArchive& archive, LinesTo to);
// The closing line: "HILL.REC: 320 rounds, no faults", "HILL.REC: 1 round, 2 faults".
std::string archiveSummary(const CourseArchive& archive, std::uint64_t faults);

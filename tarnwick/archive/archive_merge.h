// Two archives of one course made one: the rounds of another records file that the archive
// does not hold yet, and the archive written again with them in the order of play. A round
// is held when an identical 37-byte record is there, counted with multiplicity: two
// identical rounds in the other file and one in the archive add one. The merged archive
// takes the rounds of both in the order of their stored dates (year, month, day as
// stored), the archive's own first within a day, and keeps each file's own order: it is
// the merge of the two sequences, which is the order of play when each file is in it. The
// archive keeps its header. Used by tarnwick merge.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "golf/files/records_file.h"
#include "tarnwick/archive/archive_rewrite.h"
#include "tarnwick/archive/course_archive.h"

// For each record of other (in its order), whether the archive's records lack it.
std::vector<bool> roundsNotHeld(std::span<const std::uint8_t> archive,
                                std::span<const std::uint8_t> other);

// The sentence naming the first hole whose pars differ, "hole 7 is par 4 in HILL.REC and
// par 3 in laptop/HILL.REC"; empty when every par is the same.
std::string parsDifference(const CourseArchive& archive, const CourseArchive& other);

// The merged rounds, the archive's records and the added ones of other in the order of
// play, into the rewrite.
void writeMergedRecords(std::span<const std::uint8_t> archive, std::span<const std::uint8_t> other,
                        const std::vector<bool>& added, ArchiveRewrite& rewrite);

// The number that each added record of other gets in the merged archive (1 for the first
// round), in the order of other.
std::vector<std::uint64_t> mergedNumbers(std::span<const std::uint8_t> archive,
                                         std::span<const std::uint8_t> other,
                                         const std::vector<bool>& added);

// A player's rounds given another name: the stored spellings that a rename changes, found in
// one read of the archive, and the archive written again with the new name in the name
// field of each of their rounds (zero-padded, as CARDBOOK stores a name); every other byte
// stays as it was. Used by tarnwick rename.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/player_names.h"
#include "golf/files/records_file.h"
#include "tarnwick/archive/archive_rewrite.h"
#include "tarnwick/archive/course_archive.h"

// How the old name finds the stored names: its exact stored spelling (code page 437), or
// every spelling that the name rule matches with its key.
struct NameToRename {
    bool byRule = false;
    std::string stored;
    PlayerKey key;
};

// A stored spelling (code page 437) and how many rounds have it.
struct NameSpelling {
    std::string stored;
    std::uint64_t rounds = 0;
};

// Adds the spellings that the name finds in the rounds of the archive from firstRound on
// (1 for all), and their rounds, to those found before, in the order of their first
// rounds; the new name itself, whose rounds a rename leaves alone, is none of them.
void addSpellingsToRename(std::vector<NameSpelling>& spellings, CourseArchive& archive,
                          const NameToRename& name, std::string_view newName,
                          std::uint64_t firstRound);
std::uint64_t roundsOfSpellings(const std::vector<NameSpelling>& spellings);

// The record with the new name (at most 8 bytes) in its name field.
void renameRecord(std::span<std::uint8_t, roundRecordSize> record, std::string_view newName);

// The header and every round of the locked archive into the rewrite, the rounds of the
// spellings renamed.
void writeRenamedArchive(CourseArchive& archive, const std::vector<NameSpelling>& spellings,
                         std::string_view newName, ArchiveRewrite& rewrite);

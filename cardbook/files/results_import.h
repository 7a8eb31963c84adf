// The import of the game's results file <course>.RES into the records file.
//
// Results file fields read (16-bit numbers low byte first; other bytes belong to the game):
//   offset size field
//       14   22 course title, zero-padded
//       43    1 course condition: 0 dry, 1 normal, 2 wet
//       44    2 wind direction
//       46    1 wind speed in knots
//       47    1 pin placement number
//       56    1 number of players n (at most 4)
//       59   18 par of holes 1 to 18
//       77 34*n player blocks, in player order
// Player block, 34 bytes:
//        0    8 player name, zero-padded
//        8    2 not read
//       10    1 gender: 0 male, 1 female
//       11    1 tee: 0 Pro, 1 Mens, 2 Womens
//       12    1 skill: 0 beginner, 1 expert
//       13    1 eligible: 1 means the round may be added
//       14    2 not read
//       16   18 strokes of holes 1 to 18
// A condition, gender, tee or skill byte outside its listed values is not taken: the round
// carries 0, the first listed value, in that field. A player count above 4 stops the
// program before any question; so does a file that ends before the last player block.
// The results file is only read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/key_input.h"
#include "golf/files/records_file.h"
#include "platform/byte_file.h"

// Offsets of the results file's fields (the table above).
inline constexpr std::uint64_t resultsTitleOffset = 14;
inline constexpr std::uint64_t resultsConditionOffset = 43;
inline constexpr std::uint64_t resultsWindDirectionOffset = 44;
inline constexpr std::uint64_t resultsWindSpeedOffset = 46;
inline constexpr std::uint64_t resultsPinOffset = 47;
inline constexpr std::uint64_t resultsPlayerCountOffset = 56;
inline constexpr std::uint64_t resultsParsOffset = 59;
inline constexpr std::uint64_t firstPlayerBlockOffset = 77;
inline constexpr std::uint64_t playerBlockSize = 34;
inline constexpr std::uint8_t mostResultsPlayers = 4;
// Offsets within a player block.
inline constexpr std::size_t blockGenderOffset = 10;
inline constexpr std::size_t blockTeeOffset = 11;
inline constexpr std::size_t blockSkillOffset = 12;
inline constexpr std::size_t blockEligibleOffset = 13;
inline constexpr std::size_t blockScoresOffset = 16;

// Reads and closes the results file that the start-up checks left open (fills parCard
// with its pars), asks for each eligible player whether to add the round (with the
// program's keys), creates the course's records file when it is missing, and appends the
// accepted rounds with today's date. All questions come before anything is written.
// Returns whether it appended a round.
bool importResults(ByteFile& resultsFile, const std::string& courseName, KeyState& keys,
                   HoleCard& parCard);

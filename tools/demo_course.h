// The demo course "Bramble Links" (course name BRAMBLE): the game's files for one
// finished round and a records file of a few years' history, all made by our own code,
// for scripts/demo and for trying the suite without the game.
//
//   BRAMBLE.H18  the course file; CARDBOOK only looks for its name
//   BRAMBLE.RES  the results of today's round: ALICE and BEN may be added, CORA's round
//                is not offered (its eligible byte is 0)
//   BRAMBLE.HI   the high-score file; some entries carry the marker date 06-17-47
//   BRAMBLE.REC  320 rounds of six golfers under every condition and wind band, with
//                a member in every Hall of Fame section
//
// The results and high-score files are laid out as cardbook/files/results_import.h and
// cardbook/daterepair/high_score_dates.h read them; the bytes those readers skip are 0.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

inline constexpr const char* demoCourseName = "BRAMBLE";
inline constexpr std::uint64_t demoHistoryRounds = 320;
inline constexpr std::uint64_t demoHistorySeed = 1991;

// The marker date of the high-score entries stamped during the last game: 17 June 2047.
inline constexpr int demoMarkerYear = 2047;
inline constexpr int demoMarkerMonth = 6;
inline constexpr int demoMarkerDay = 17;

using FileBytes = std::vector<std::uint8_t>;

FileBytes demoCourseFileBytes();
FileBytes demoResultsFileBytes();
FileBytes demoHighScoreFileBytes();

// The names of the demo course's four files in directory.
std::vector<std::filesystem::path> demoCourseFiles(const std::filesystem::path& directory);

// Creates directory if needed and writes the four files into it. Returns false, writing
// nothing, when one of them exists already: it might hold someone's real rounds.
bool layDemoCourse(const std::filesystem::path& directory);

// Builders of the game's files and of CARDBOOK's records file for tests, written from
// the byte layouts directly (not through the code under test), so that a test of a
// reader or writer checks it against an independent picture of the format.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/scratch_dir.h"

using HoleScores = std::array<std::uint8_t, 18>;

HoleScores allHoles(std::uint8_t value);
// The pars of a course of 72: 4 4 3 5 4 4 3 4 5 / 4 3 5 4 4 4 3 5 4.
HoleScores standardPars();

// One stored round of a records file, field for field.
struct StoredRound {
    std::string name = "JOE";
    std::uint8_t month = 7;
    std::uint8_t day = 4;
    std::uint16_t year = 1993;
    std::uint8_t tee = 1;
    std::uint8_t skill = 1;
    std::uint8_t gender = 0;
    std::uint8_t condition = 1;
    std::uint16_t windDirection = 0;
    std::uint8_t windSpeed = 5;
    std::uint8_t pin = 1;
    HoleScores scores = standardPars();
};

// The stored round of the player on the day, all else as StoredRound's defaults.
inline StoredRound storedRoundOf(const std::string& name, std::uint16_t year = 1993,
                                 std::uint8_t month = 7, std::uint8_t day = 4) {
    return StoredRound{.name = name, .month = month, .day = day, .year = year};
}

// The round with the strokes given on those holes (hole number, strokes).
inline StoredRound withStrokes(StoredRound round,
                               std::initializer_list<std::pair<int, std::uint8_t>> holes) {
    for (auto [hole, strokes] : holes) {
        round.scores[static_cast<std::size_t>(hole - 1)] = strokes;
    }
    return round;
}

// A whole records file: the 40-byte header and one 37-byte record per round.
Bytes recordsFileBytes(const std::string& title, const HoleScores& pars,
                       const std::vector<StoredRound>& rounds);
Bytes storedRoundBytes(const StoredRound& round);

// One player block of a results file.
struct ResultsPlayer {
    std::string name = "JOE";
    std::uint8_t gender = 0;
    std::uint8_t tee = 1;
    std::uint8_t skill = 1;
    std::uint8_t eligible = 1;
    HoleScores scores = standardPars();
};

struct ResultsFileContent {
    std::string title = "Hill Downs";
    std::uint8_t condition = 1;
    std::uint16_t windDirection = 400;
    std::uint8_t windSpeed = 14;
    std::uint8_t pin = 2;
    HoleScores pars = standardPars();
    std::vector<ResultsPlayer> players;
    int playerCount = -1;  // the count byte; -1 means players.size()
};

// A results file; the bytes the import does not read are filled with a pattern, so a
// reader that looks at the wrong offset is noticed.
Bytes resultsFileBytes(const ResultsFileContent& content);

// One high-score entry's date field as the game writes it: "MM-DD-YY" and two more bytes.
struct ScoreDateText {
    std::string month = "01";
    std::string day = "01";
    std::string year = "90";
};

inline constexpr std::size_t highScoreFirstTable = 91;
inline constexpr std::size_t highScoreSecondTable = 252;
inline constexpr std::size_t highScoreFileSize = 400;

// A high-score file of highScoreFileSize bytes whose two tables of seven date fields hold
// the given dates (missing entries are filled with "01-01-90"); all other bytes, the
// separators and the two bytes after each date are a pattern that must survive a repair.
Bytes highScoreFileBytes(const std::vector<ScoreDateText>& firstTable,
                         const std::vector<ScoreDateText>& secondTable);

// The high-score file with the date characters of one entry (0 to 6) of the table at
// tableOffset replaced; the separators and the two bytes after the date stay.
Bytes withEntryDate(Bytes bytes, std::size_t tableOffset, std::size_t entry,
                    const ScoreDateText& date);

// DATE.TMP: year, month, day and hour as 16-bit values, low byte first.
Bytes savedDateBytes(std::uint16_t year, std::uint16_t month, std::uint16_t day,
                     std::uint16_t hour);

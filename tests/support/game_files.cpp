/*
 * Builds test files byte by byte at fixed offsets, with 16-bit values stored low byte first. The
 * records file starts from zeros and grows by one 37-byte record per round; the results and
 * high-score files are first filled with a pattern computed from the offset, and the known fields
 * are written over it. The put helpers write in place without checking bounds, so a builder must
 * size its buffer before calling them.
 */
#include "tests/support/game_files.h"

#include <utility>

namespace {

// Text longer than width is cut and shorter text is filled up with zeros: with width 8, "JOE" is
// followed by five zero bytes, and a name of eight characters has no zero after it.
void putText(Bytes& bytes, std::size_t offset, const std::string& text, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) {
        bytes[offset + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0;
    }
}

void putWord(Bytes& bytes, std::size_t offset, std::uint16_t value) {
    bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

void putHoles(Bytes& bytes, std::size_t offset, const HoleScores& holes) {
    for (std::size_t i = 0; i < holes.size(); ++i) {
        bytes[offset + i] = holes[i];
    }
}

// Since 7 is odd, 256 successive offsets give 256 different bytes, starting 0xA5, 0xA2, 0xAB, so a
// read one byte off sees another value.
std::uint8_t patternByte(std::size_t offset) {
    return static_cast<std::uint8_t>(0xA5 ^ (offset * 7));
}

}  // namespace

HoleScores allHoles(std::uint8_t value) {
    HoleScores holes;
    holes.fill(value);
    return holes;
}

HoleScores standardPars() {
    return {4, 4, 3, 5, 4, 4, 3, 4, 5, 4, 3, 5, 4, 4, 4, 3, 5, 4};
}

Bytes storedRoundBytes(const StoredRound& round) {
    Bytes bytes(37, 0);
    putText(bytes, 0, round.name, 8);
    bytes[8] = round.month;
    bytes[9] = round.day;
    putWord(bytes, 10, round.year);
    bytes[12] = round.tee;
    // Skill and gender share a byte: skill 1 with gender 1 gives 3. The two stay separable only
    // while skill is 0 or 1.
    bytes[13] = static_cast<std::uint8_t>(round.skill + 2 * round.gender);
    bytes[14] = round.condition;
    putWord(bytes, 15, round.windDirection);
    bytes[17] = round.windSpeed;
    bytes[18] = round.pin;
    putHoles(bytes, 19, round.scores);
    return bytes;
}

Bytes recordsFileBytes(const std::string& title, const HoleScores& pars,
                       const std::vector<StoredRound>& rounds) {
    Bytes bytes(40, 0);
    putText(bytes, 0, title, 22);
    putHoles(bytes, 22, pars);
    for (const StoredRound& round : rounds) {
        Bytes record = storedRoundBytes(round);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

Bytes resultsFileBytes(const ResultsFileContent& content) {
    std::size_t players = content.players.size();
    Bytes bytes(77 + 34 * players + 23);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = patternByte(i);
    }
    putText(bytes, 14, content.title, 22);
    bytes[43] = content.condition;
    putWord(bytes, 44, content.windDirection);
    bytes[46] = content.windSpeed;
    bytes[47] = content.pin;
    // A playerCount of 0 or more is stored as given, even when it disagrees with the number of
    // blocks written.
    bytes[56] = static_cast<std::uint8_t>(content.playerCount >= 0 ? content.playerCount : players);
    putHoles(bytes, 59, content.pars);
    for (std::size_t k = 0; k < players; ++k) {
        const ResultsPlayer& player = content.players[k];
        // The second player's block starts at 77 + 34 = 111. The scores begin 16 bytes into a
        // block and take 18, so they end exactly where the next block starts.
        std::size_t block = 77 + 34 * k;
        putText(bytes, block, player.name, 8);
        bytes[block + 10] = player.gender;
        bytes[block + 11] = player.tee;
        bytes[block + 12] = player.skill;
        bytes[block + 13] = player.eligible;
        putHoles(bytes, block + 16, player.scores);
    }
    bytes.resize(77 + 34 * players);  // the file ends after the last player block
    return bytes;
}

Bytes highScoreFileBytes(const std::vector<ScoreDateText>& firstTable,
                         const std::vector<ScoreDateText>& secondTable) {
    Bytes bytes(highScoreFileSize);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = patternByte(i);
    }
    auto putTable = [&bytes](std::size_t start, const std::vector<ScoreDateText>& dates) {
        // Dates past the seventh are ignored.
        for (std::size_t entry = 0; entry < 7; ++entry) {
            bytes = withEntryDate(std::move(bytes), start, entry,
                                  entry < dates.size() ? dates[entry] : ScoreDateText{});
        }
    };
    putTable(highScoreFirstTable, firstTable);
    putTable(highScoreSecondTable, secondTable);
    return bytes;
}

Bytes withEntryDate(Bytes bytes, std::size_t tableOffset, std::size_t entry,
                    const ScoreDateText& date) {
    // Entry 6 of the first table starts at 91 + 60 = 151. Each part of the date must have two
    // characters.
    std::size_t field = tableOffset + 10 * entry;
    bytes[field + 0] = static_cast<std::uint8_t>(date.month[0]);
    bytes[field + 1] = static_cast<std::uint8_t>(date.month[1]);
    bytes[field + 3] = static_cast<std::uint8_t>(date.day[0]);
    bytes[field + 4] = static_cast<std::uint8_t>(date.day[1]);
    bytes[field + 6] = static_cast<std::uint8_t>(date.year[0]);
    bytes[field + 7] = static_cast<std::uint8_t>(date.year[1]);
    return bytes;
}

Bytes savedDateBytes(std::uint16_t year, std::uint16_t month, std::uint16_t day,
                     std::uint16_t hour) {
    Bytes bytes(8);
    putWord(bytes, 0, year);
    putWord(bytes, 2, month);
    putWord(bytes, 4, day);
    putWord(bytes, 6, hour);
    return bytes;
}

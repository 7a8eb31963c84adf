// The records file <course>.REC, CARDBOOK's archive of one course, and the in-memory
// records that carry one round through the program. The import appends to it; the walk
// reads it from start to end on every run. No stored round is ever changed.
//
// All numbers are unsigned; 16-bit numbers are stored low byte first.
//
// Header, 40 bytes at offset 0:
//   offset size field
//        0   22 course title, zero-padded (a title of 22 characters has no zero byte)
//       22   18 par of holes 1 to 18, one byte each
//
// Round records, 37 bytes each, the k-th at offset 40 + 37 * (k - 1); there is no count,
// a well-formed file is exactly 40 + 37 * k bytes long:
//   offset size field                      values
//        0    8 player name, zero-padded   up to 8 characters
//        8    1 month the round was added  1 to 12
//        9    1 day of month               1 to 31
//       10    2 year, full                 1991 is C7 07
//       12    1 tee                        0 Pro, 1 Mens, 2 Womens
//       13    1 skill + 2 * gender         skill 0 beginner, 1 expert; gender 0 male, 1 female
//       14    1 course condition           0 dry, 1 normal, 2 wet
//       15    2 wind direction             the game's own units
//       17    1 wind speed in knots
//       18    1 pin placement number
//       19   18 strokes of holes 1 to 18, one byte each
// The wind band is not stored; it is derived from the wind speed when a round is read.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "platform/byte_file.h"

inline constexpr int holeCount = 18;
inline constexpr int frontNineHoles = 9;  // holes 1 to 9 make OUT, 10 to 18 IN
inline constexpr std::uint64_t recordsHeaderSize = 40;
inline constexpr std::uint64_t roundRecordSize = 37;
inline constexpr int courseTitleWidth = 22;
inline constexpr int playerNameWidth = 8;
inline constexpr std::size_t roundDetailsSize = 11;  // offsets 8 to 18: month to pin
inline constexpr std::size_t roundTagSize = 19;      // the name and the details

// Offsets of a round record's fields (the table above).
inline constexpr std::size_t monthOffset = 8;
inline constexpr std::size_t dayOffset = 9;
inline constexpr std::size_t yearOffset = 10;
inline constexpr std::size_t teeOffset = 12;
inline constexpr std::size_t skillAndGenderOffset = 13;
inline constexpr std::size_t conditionOffset = 14;
inline constexpr std::size_t windDirectionOffset = 15;
inline constexpr std::size_t windSpeedOffset = 17;
inline constexpr std::size_t pinOffset = 18;
inline constexpr std::size_t scoresOffset = 19;

// 18 per-hole values and their sums: a course's pars, one round's scores, or score sums
// over many rounds. holes[0] is unused so that hole h is holes[h]. The sums are 32 bits
// wide so that sums over many rounds do not wrap.
struct HoleCard {
    std::int32_t holes[holeCount + 1] = {};
    std::uint32_t outSum = 0;  // holes 1 to 9 (OUT)
    std::uint32_t inSum = 0;   // holes 10 to 18 (IN)
    std::uint32_t total = 0;   // outSum + inSum
};

// What identifies a round and the conditions it was played under; round lists keep a
// copy of it.
struct RoundTag {
    std::string name;  // at most 8 characters
    std::uint16_t month = 0;
    std::uint16_t day = 0;
    std::uint16_t year = 0;
    std::uint8_t tee = 0;       // 0 Pro, 1 Mens, 2 Womens
    std::uint8_t skill = 0;     // 0 beginner, 1 expert
    std::uint8_t gender = 0;    // 0 male, 1 female
    std::int8_t condition = 0;  // 0 dry, 1 normal, 2 wet
    std::uint16_t windDirection = 0;
    std::uint8_t windSpeed = 0;  // knots
    std::uint8_t windBand = 0;   // 1 up to 10 knots, 2 for 11 to 20, 3 above 20
    std::uint8_t pin = 0;
};

struct RoundRecord {
    bool eligible = false;  // import only: the results file offers the round
    bool accepted = false;  // import only: the user agreed to add it
    HoleCard card;
    RoundTag tag;
};

// The wind band of a wind speed: 1 up to 10 knots, 2 for 11 to 20, 3 above. Without
// branches, as the speeds of an archive's rounds go either way.
inline std::uint8_t windBandOf(std::uint8_t windSpeed) {
    return static_cast<std::uint8_t>(1 + (windSpeed > 10) + (windSpeed > 20));
}

// A round as its record holds it, read in place: the walk over a whole archive reads each
// round's fields from its 37 bytes as it needs them, rather than decoding every round into
// a RoundRecord. Each accessor gives what decodeRound puts into the RoundRecord's field.
struct RecordedRound {
    std::span<const std::uint8_t, roundRecordSize> bytes;
};

// The bytes of a name field before its first zero byte, all 8 when it has none, found in
// the field read as one number.
inline std::size_t playerNameLength(std::span<const std::uint8_t, playerNameWidth> field) {
    std::uint64_t word = 0;
    std::memcpy(&word, field.data(), playerNameWidth);
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    // The high bit of every byte that is zero, and perhaps of bytes after the first such;
    // the lowest one set is always the first zero byte's.
    constexpr std::uint64_t lowBits = 0x0101010101010101;
    constexpr std::uint64_t highBits = 0x8080808080808080;
    std::uint64_t zeroBytes = (word - lowBits) & ~word & highBits;
    return zeroBytes == 0 ? playerNameWidth
                          : static_cast<std::size_t>(std::countr_zero(zeroBytes)) / 8;
}

// The sum of eight bytes, read as one number: the bytes added in pairs into four 16-bit
// lanes, and the lanes added by one multiplication into the top one (at most 8 * 255).
inline std::uint32_t sumOfEightBytes(const std::uint8_t* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    constexpr std::uint64_t lowBytes = 0x00FF00FF00FF00FF;
    std::uint64_t pairs = (word & lowBytes) + (word >> 8 & lowBytes);
    return static_cast<std::uint32_t>(pairs * 0x0001000100010001 >> 48);
}

inline std::size_t recordedNameLength(RecordedRound round) {
    return playerNameLength(round.bytes.first<playerNameWidth>());
}
inline std::string_view recordedName(RecordedRound round) {
    return {reinterpret_cast<const char*>(round.bytes.data()), recordedNameLength(round)};
}
inline std::uint8_t recordedMonth(RecordedRound round) {
    return round.bytes[monthOffset];
}
inline std::uint8_t recordedDay(RecordedRound round) {
    return round.bytes[dayOffset];
}
inline std::uint16_t recordedYear(RecordedRound round) {
    return static_cast<std::uint16_t>(round.bytes[yearOffset] | round.bytes[yearOffset + 1] << 8);
}
inline std::uint8_t recordedTee(RecordedRound round) {
    return round.bytes[teeOffset];
}
inline std::uint8_t recordedSkill(RecordedRound round) {
    return round.bytes[skillAndGenderOffset] & 1;
}
inline std::uint8_t recordedGender(RecordedRound round) {
    return static_cast<std::uint8_t>(round.bytes[skillAndGenderOffset] >> 1);
}
inline std::int8_t recordedCondition(RecordedRound round) {
    return static_cast<std::int8_t>(round.bytes[conditionOffset]);
}
inline std::uint16_t recordedWindDirection(RecordedRound round) {
    return static_cast<std::uint16_t>(round.bytes[windDirectionOffset] |
                                      round.bytes[windDirectionOffset + 1] << 8);
}
inline std::uint8_t recordedWindSpeed(RecordedRound round) {
    return round.bytes[windSpeedOffset];
}
inline std::uint8_t recordedPin(RecordedRound round) {
    return round.bytes[pinOffset];
}
// The scores of holes 1 to 18, hole h at index h - 1.
inline const std::uint8_t* recordedScores(RecordedRound round) {
    return round.bytes.data() + scoresOffset;
}
// OUT, holes 1 to 8 and hole 9; IN, holes 10 to 17 and hole 18.
inline std::uint32_t recordedOutSum(RecordedRound round) {
    const std::uint8_t* scores = recordedScores(round);
    return sumOfEightBytes(scores) + scores[frontNineHoles - 1];
}
inline std::uint32_t recordedInSum(RecordedRound round) {
    const std::uint8_t* scores = recordedScores(round) + frontNineHoles;
    return sumOfEightBytes(scores) + scores[holeCount - frontNineHoles - 1];
}
// The tag's 19 bytes as roundTagBytes gives them for the decoded tag: as stored, but for
// zero bytes after the name's end.
std::array<std::uint8_t, roundTagSize> recordedTagBytes(RecordedRound round);

// Whether a file of this many bytes holds the header and whole round records only.
bool isWholeRecordsFile(std::uint64_t size);
// What is incomplete in a file of this many bytes, "incomplete header at offset 0 (12 of 40
// bytes)" or "incomplete round record at offset 262 (17 of 37 bytes)"; empty when whole.
std::string incompleteRecordsFileText(std::uint64_t size);
// Stops the program with unexpectedEndOfFile when it does not, naming the file and the
// offset of the incomplete header or round record and how many of its bytes are there.
void stopUnlessWholeRecordsFile(const std::string& name, std::uint64_t size);

// Reads 18 bytes into card.holes and fills the three sums.
void readHoleCard(ByteFile& file, HoleCard& card);
// Reads the header at the current position into courseTitle and parCard.
void readRecordsHeader(ByteFile& file, std::string& courseTitle, HoleCard& parCard);
// Decodes one round record's 37 bytes into round, as readRound does: the name, the details
// and the scores; eligible and accepted are left as they are.
void decodeRound(std::span<const std::uint8_t, roundRecordSize> bytes, RoundRecord& round);
// The record's first 19 bytes: the name and the details, into a tag.
void decodeRoundTag(std::span<const std::uint8_t, roundTagSize> bytes, RoundTag& tag);
// The 11 bytes from the month to the pin, into the tag's date and conditions; the wind
// band comes from the wind speed.
void decodeRoundDetails(std::span<const std::uint8_t, roundDetailsSize> bytes, RoundTag& tag);
// Reads one 37-byte round record; eligible and accepted are left as they are.
void readRound(ByteFile& file, RoundRecord& round);
// The 40-byte header of a title (at most 22 characters) and a card of pars.
std::array<std::uint8_t, recordsHeaderSize> recordsHeaderBytes(const std::string& title,
                                                               const HoleCard& pars);
// The round's 37-byte record: the tag's 19 bytes and the low byte of each score.
std::array<std::uint8_t, roundRecordSize> roundRecordBytes(const RoundRecord& round);
// The tag's 19 bytes as they stand in a round record (values cut to their fields).
std::array<std::uint8_t, roundTagSize> roundTagBytes(const RoundTag& tag);

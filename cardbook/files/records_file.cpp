// Reading and writing the records file: the header, the round records, and the score
// card reader that the results import shares.
#include "cardbook/files/records_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>

#include "cardbook/files/byte_fields.h"
#include "common/byte_coding.h"
#include "platform/program_stop.h"

namespace {

inline constexpr int frontNineLastHole = 9;

// The low byte of each hole value.
void putHoles(std::span<std::uint8_t> field, const HoleCard& card) {
    // The card counts holes from 1 and the field counts bytes from 0, so hole 18 lands in byte 17;
    // the field must have at least 18 bytes.
    for (int h = 1; h <= holeCount; ++h) {
        field[static_cast<std::size_t>(h - 1)] = static_cast<std::uint8_t>(card.holes[h] & 0xFF);
    }
}

// The bytes of a name field before its first zero byte, all 8 when it has none, found in
// the field read as one number: the walk decodes a name for every round of the archive.
std::size_t nameLength(std::span<const std::uint8_t, playerNameWidth> field) {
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
std::uint32_t sumOfEightBytes(const std::uint8_t* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    constexpr std::uint64_t lowBytes = 0x00FF00FF00FF00FF;
    std::uint64_t pairs = (word & lowBytes) + (word >> 8 & lowBytes);
    return static_cast<std::uint32_t>(pairs * 0x0001000100010001 >> 48);
}

}  // namespace

bool isWholeRecordsFile(std::uint64_t size) {
    // The size test must come first: the subtraction is unsigned, so 12 - 40 would wrap to a huge
    // number whose remainder means nothing. A bare header of 40 bytes is whole, with no rounds; so
    // is 114, which is 40 + 2 * 37.
    return size >= recordsHeaderSize && (size - recordsHeaderSize) % roundRecordSize == 0;
}

std::string incompleteRecordsFileText(std::uint64_t size) {
    if (isWholeRecordsFile(size)) {
        return "";
    }
    // Handled before the remainder is taken, since the subtraction below wraps for a size under
    // 40.
    if (size < recordsHeaderSize) {
        return "incomplete header at offset 0 (" + std::to_string(size) + " of " +
               std::to_string(recordsHeaderSize) + " bytes)";
    }
    // For 279 bytes, 279 - 40 = 239 and 239 % 37 = 17, so the torn record starts at 279 - 17 =
    // 262.
    std::uint64_t tail = (size - recordsHeaderSize) % roundRecordSize;
    return "incomplete round record at offset " + std::to_string(size - tail) + " (" +
           std::to_string(tail) + " of " + std::to_string(roundRecordSize) + " bytes)";
}

void stopUnlessWholeRecordsFile(const std::string& name, std::uint64_t size) {
    // An empty file fails this test too, so a caller that takes one as new, as the import does,
    // must check for size 0 before calling.
    if (!isWholeRecordsFile(size)) {
        stopProgram(unexpectedEndOfFile, "reading", name, incompleteRecordsFileText(size));
    }
}

void readHoleCard(ByteFile& file, HoleCard& card) {
    card.outSum = 0;
    card.inSum = 0;
    for (int h = 1; h <= holeCount; ++h) {
        std::uint8_t value = readByte(file);
        card.holes[h] = value;
        if (h <= frontNineLastHole) {
            card.outSum += value;
        } else {
            card.inSum += value;
        }
    }
    card.total = card.outSum + card.inSum;
}

void readRecordsHeader(ByteFile& file, std::string& courseTitle, HoleCard& parCard) {
    // The fields are read in file order with no seek: 22 bytes of title, then 18 of pars, which
    // leaves the file at the first round record.
    courseTitle = readFixedText(file, courseTitleWidth);
    readHoleCard(file, parCard);
}

void readRound(ByteFile& file, RoundRecord& round) {
    // The whole record at once and decoded from memory, in place when the file's buffer
    // holds it: the walk reads every round of the archive through here.
    const std::uint8_t* buffered = takeBufferedBytes(file, roundRecordSize);
    if (buffered != nullptr) {
        decodeRound(std::span<const std::uint8_t, roundRecordSize>(buffered, roundRecordSize),
                    round);
        return;
    }
    std::array<std::uint8_t, roundRecordSize> bytes;
    // The array starts uninitialised; decodeRound relies on this call to fill all 37 bytes.
    readFileBytes(file, bytes);
    decodeRound(bytes, round);
}

void decodeRoundDetails(std::span<const std::uint8_t, roundDetailsSize> bytes, RoundTag& tag) {
    tag.month = bytes[0];
    tag.day = bytes[1];
    tag.year = getWord(bytes, 2);
    tag.tee = bytes[4];
    tag.skill = bytes[5] & 1;
    tag.gender = static_cast<std::uint8_t>(bytes[5] >> 1);
    tag.condition = static_cast<std::int8_t>(bytes[6]);
    tag.windDirection = getWord(bytes, 7);
    tag.windSpeed = bytes[9];
    tag.windBand = windBandOf(tag.windSpeed);
    tag.pin = bytes[10];
}

void decodeRoundTag(std::span<const std::uint8_t, roundTagSize> bytes, RoundTag& tag) {
    tag.name.assign(reinterpret_cast<const char*>(bytes.data()),
                    nameLength(bytes.first<playerNameWidth>()));
    decodeRoundDetails(bytes.subspan<playerNameWidth, roundDetailsSize>(), tag);
}

void decodeRound(std::span<const std::uint8_t, roundRecordSize> bytes, RoundRecord& round) {
    decodeRoundTag(bytes.first<roundTagSize>(), round.tag);

    HoleCard& card = round.card;
    const std::uint8_t* scores = bytes.data() + roundTagSize;
    for (int i = 0; i < holeCount; ++i) {
        card.holes[i + 1] = scores[i];
    }
    // Holes 1 to 8 and hole 9, holes 10 to 17 and hole 18.
    card.outSum = sumOfEightBytes(scores) + scores[frontNineLastHole - 1];
    card.inSum = sumOfEightBytes(scores + frontNineLastHole) + scores[holeCount - 1];
    card.total = card.outSum + card.inSum;
}

std::array<std::uint8_t, recordsHeaderSize> recordsHeaderBytes(const std::string& title,
                                                               const HoleCard& pars) {
    std::array<std::uint8_t, recordsHeaderSize> bytes{};
    std::span<std::uint8_t> header(bytes);
    putFixedText(header.subspan(0, courseTitleWidth), title);
    putHoles(header.subspan(courseTitleWidth, holeCount), pars);
    return bytes;
}

std::array<std::uint8_t, roundTagSize> roundTagBytes(const RoundTag& tag) {
    std::array<std::uint8_t, roundTagSize> bytes{};
    std::span<std::uint8_t> record(bytes);
    putFixedText(record.subspan(0, playerNameWidth), tag.name);
    // The literal offsets here must stay equal to the named ones that decodeRoundDetails reads by.
    record[8] = static_cast<std::uint8_t>(tag.month & 0xFF);
    record[9] = static_cast<std::uint8_t>(tag.day & 0xFF);
    putWord(record, 10, tag.year);
    record[12] = tag.tee;
    // The inverse of the split in decodeRoundDetails: skill 1 and gender 1 give 1 + 2 * 1 = 3.
    record[13] = static_cast<std::uint8_t>((tag.skill + 2 * tag.gender) & 0xFF);
    record[14] = static_cast<std::uint8_t>(tag.condition);
    putWord(record, 15, tag.windDirection);
    record[17] = tag.windSpeed;
    record[18] = tag.pin;
    return bytes;
}

std::array<std::uint8_t, roundRecordSize> roundRecordBytes(const RoundRecord& round) {
    std::array<std::uint8_t, roundRecordSize> bytes{};
    std::span<std::uint8_t> record(bytes);
    auto tag = roundTagBytes(round.tag);
    std::copy(tag.begin(), tag.end(), record.begin());
    // The scores fill bytes 19 to 36, the rest of the record. The sums are not stored; decodeRound
    // works them out again.
    putHoles(record.subspan(roundTagSize, holeCount), round.card);
    return bytes;
}

// Reading and writing the records file: the header, the round records, and the score
// card reader that the results import shares.
#include "cardbook/files/records_file.h"

#include <algorithm>
#include <array>
#include <span>

#include "cardbook/files/byte_fields.h"
#include "platform/program_stop.h"

namespace {

inline constexpr int frontNineLastHole = 9;

// The bytes of text in a zero-padded field of width bytes; a longer text is cut.
void putFixedText(std::span<std::uint8_t> field, const std::string& text) {
    std::size_t length = std::min(text.size(), field.size());
    std::copy_n(text.begin(), length, field.begin());
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(length), field.end(), 0);
}

void putWord(std::span<std::uint8_t> field, std::uint32_t value) {
    field[0] = static_cast<std::uint8_t>(value & 0xFF);
    field[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// The low byte of each hole value.
void putHoles(std::span<std::uint8_t> field, const HoleCard& card) {
    for (int h = 1; h <= holeCount; ++h) {
        field[static_cast<std::size_t>(h - 1)] = static_cast<std::uint8_t>(card.holes[h] & 0xFF);
    }
}

}  // namespace

std::uint8_t windBandOf(std::uint8_t windSpeed) {
    if (windSpeed <= 10) {
        return 1;
    }
    if (windSpeed <= 20) {
        return 2;
    }
    return 3;
}

bool isWholeRecordsFile(std::uint64_t size) {
    return size >= recordsHeaderSize && (size - recordsHeaderSize) % roundRecordSize == 0;
}

std::string incompleteRecordsFileText(std::uint64_t size) {
    if (isWholeRecordsFile(size)) {
        return "";
    }
    if (size < recordsHeaderSize) {
        return "incomplete header at offset 0 (" + std::to_string(size) + " of " +
               std::to_string(recordsHeaderSize) + " bytes)";
    }
    std::uint64_t tail = (size - recordsHeaderSize) % roundRecordSize;
    return "incomplete round record at offset " + std::to_string(size - tail) + " (" +
           std::to_string(tail) + " of " + std::to_string(roundRecordSize) + " bytes)";
}

void stopUnlessWholeRecordsFile(const std::string& name, std::uint64_t size) {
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
    readFileBytes(file, bytes);
    decodeRound(bytes, round);
}

void decodeRound(std::span<const std::uint8_t, roundRecordSize> bytes, RoundRecord& round) {
    RoundTag& tag = round.tag;
    std::size_t nameLength = 0;
    while (nameLength < playerNameWidth && bytes[nameLength] != 0) {
        ++nameLength;
    }
    tag.name.assign(reinterpret_cast<const char*>(bytes.data()), nameLength);
    tag.month = bytes[8];
    tag.day = bytes[9];
    tag.year = static_cast<std::uint16_t>(bytes[10] | bytes[11] << 8);
    tag.tee = bytes[12];
    tag.skill = bytes[13] & 1;
    tag.gender = static_cast<std::uint8_t>(bytes[13] >> 1);
    tag.condition = static_cast<std::int8_t>(bytes[14]);
    tag.windDirection = static_cast<std::uint16_t>(bytes[15] | bytes[16] << 8);
    tag.windSpeed = bytes[17];
    tag.windBand = windBandOf(tag.windSpeed);
    tag.pin = bytes[18];

    // Plain loops over the holes, which the compiler widens several bytes at a time.
    HoleCard& card = round.card;
    const std::uint8_t* scores = bytes.data() + 19;
    for (int i = 0; i < holeCount; ++i) {
        card.holes[i + 1] = scores[i];
    }
    std::uint32_t out = 0;
    std::uint32_t in = 0;
    for (int i = 0; i < frontNineLastHole; ++i) {
        out += scores[i];
    }
    for (int i = frontNineLastHole; i < holeCount; ++i) {
        in += scores[i];
    }
    card.outSum = out;
    card.inSum = in;
    card.total = out + in;
}

void readRoundDetails(ByteFile& file, RoundRecord& round) {
    RoundTag& tag = round.tag;
    tag.month = readByte(file);
    tag.day = readByte(file);
    tag.year = readWord(file);
    tag.tee = readByte(file);
    std::uint8_t skillAndGender = readByte(file);
    tag.skill = skillAndGender & 1;
    tag.gender = static_cast<std::uint8_t>(skillAndGender >> 1);
    tag.condition = static_cast<std::int8_t>(readByte(file));
    tag.windDirection = readWord(file);
    tag.windSpeed = readByte(file);
    tag.windBand = windBandOf(tag.windSpeed);
    tag.pin = readByte(file);
}

std::array<std::uint8_t, recordsHeaderSize> recordsHeaderBytes(const std::string& title,
                                                               const HoleCard& pars) {
    std::array<std::uint8_t, recordsHeaderSize> bytes{};
    std::span<std::uint8_t> header(bytes);
    putFixedText(header.subspan(0, courseTitleWidth), title);
    putHoles(header.subspan(courseTitleWidth, holeCount), pars);
    return bytes;
}

void writeRecordsHeader(ByteFile& file, const std::string& title, const HoleCard& pars) {
    writeFileBytes(file, recordsHeaderBytes(title, pars));
}

std::array<std::uint8_t, roundRecordSize> roundRecordBytes(const RoundRecord& round) {
    const RoundTag& tag = round.tag;
    std::array<std::uint8_t, roundRecordSize> bytes{};
    std::span<std::uint8_t> record(bytes);
    putFixedText(record.subspan(0, playerNameWidth), tag.name);
    record[8] = static_cast<std::uint8_t>(tag.month & 0xFF);
    record[9] = static_cast<std::uint8_t>(tag.day & 0xFF);
    putWord(record.subspan(10, 2), tag.year);
    record[12] = tag.tee;
    record[13] = static_cast<std::uint8_t>((tag.skill + 2 * tag.gender) & 0xFF);
    record[14] = static_cast<std::uint8_t>(tag.condition);
    putWord(record.subspan(15, 2), tag.windDirection);
    record[17] = tag.windSpeed;
    record[18] = tag.pin;
    putHoles(record.subspan(19, holeCount), round.card);
    return bytes;
}

void writeRound(ByteFile& file, const RoundRecord& round) {
    writeFileBytes(file, roundRecordBytes(round));
}

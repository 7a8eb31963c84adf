// Reading and writing the records file: the header, the round records, and the score
// card reader that the results import shares.
#include "golf/files/records_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>

#include "common/byte_coding.h"
#include "golf/files/byte_fields.h"
#include "platform/program_stop.h"

namespace {

// The low byte of each hole value.
void putHoles(std::span<std::uint8_t> field, const HoleCard& card) {
    // Holes count from 1 in the card and from 0 in the field, so holes[1] goes to the first byte.
    // Only eight bits are kept: 300 would be stored as 44.
    for (int h = 1; h <= holeCount; ++h) {
        field[static_cast<std::size_t>(h - 1)] = static_cast<std::uint8_t>(card.holes[h] & 0xFF);
    }
}

}  // namespace

bool isWholeRecordsFile(std::uint64_t size) {
    // The size is unsigned, so the comparison must come before the subtraction, which would wrap
    // for a file shorter than its header. A header with no rounds after it counts as whole.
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
    // The tail is what follows the last whole record. With two whole rounds and 5 bytes more, the
    // tail is 5 and the offset reported is where the third round starts.
    std::uint64_t tail = (size - recordsHeaderSize) % roundRecordSize;
    return "incomplete round record at offset " + std::to_string(size - tail) + " (" +
           std::to_string(tail) + " of " + std::to_string(roundRecordSize) + " bytes)";
}

void stopUnlessWholeRecordsFile(const std::string& name, std::uint64_t size) {
    if (!isWholeRecordsFile(size)) {
        stopProgram(unexpectedEndOfFile, "reading", name, incompleteRecordsFileText(size));
    }
}

// The file must stand at the first hole's byte. The sums are set to zero first and built up from
// the holes read, so nothing of the card's earlier contents remains in them.
void readHoleCard(ByteFile& file, HoleCard& card) {
    card.outSum = 0;
    card.inSum = 0;
    for (int h = 1; h <= holeCount; ++h) {
        std::uint8_t value = readByte(file);
        card.holes[h] = value;
        if (h <= frontNineHoles) {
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
    // holds it.
    const std::uint8_t* buffered = takeBufferedBytes(file, roundRecordSize);
    // A null pointer means the record could not be lent from the buffer, and it is then copied
    // into a local array. Both ways end in decodeRound, so they decode alike.
    if (buffered != nullptr) {
        decodeRound(std::span<const std::uint8_t, roundRecordSize>(buffered, roundRecordSize),
                    round);
        return;
    }
    std::array<std::uint8_t, roundRecordSize> bytes;
    readFileBytes(file, bytes);
    decodeRound(bytes, round);
}

void decodeRoundDetails(std::span<const std::uint8_t, roundDetailsSize> bytes, RoundTag& tag) {
    // The offsets of the record, in the details from the month on.
    auto at = [](std::size_t offset) { return offset - monthOffset; };
    tag.month = bytes[at(monthOffset)];
    tag.day = bytes[at(dayOffset)];
    tag.year = getWord(bytes, at(yearOffset));
    tag.tee = bytes[at(teeOffset)];
    // Two fields share this byte: bit 0 is the skill and the bits above it the gender. A byte of 3
    // gives skill 1 and gender 1, the reverse of the packing in roundTagBytes.
    tag.skill = bytes[at(skillAndGenderOffset)] & 1;
    tag.gender = static_cast<std::uint8_t>(bytes[at(skillAndGenderOffset)] >> 1);
    // The byte is read as signed, so 0xFF becomes -1.
    tag.condition = static_cast<std::int8_t>(bytes[at(conditionOffset)]);
    tag.windDirection = getWord(bytes, at(windDirectionOffset));
    tag.windSpeed = bytes[at(windSpeedOffset)];
    // The band has no byte of its own in the record; it follows from the speed, which must
    // therefore be decoded first.
    tag.windBand = windBandOf(tag.windSpeed);
    tag.pin = bytes[at(pinOffset)];
}

void decodeRoundTag(std::span<const std::uint8_t, roundTagSize> bytes, RoundTag& tag) {
    tag.name.assign(reinterpret_cast<const char*>(bytes.data()),
                    playerNameLength(bytes.first<playerNameWidth>()));
    decodeRoundDetails(bytes.subspan<playerNameWidth, roundDetailsSize>(), tag);
}

void decodeRound(std::span<const std::uint8_t, roundRecordSize> bytes, RoundRecord& round) {
    decodeRoundTag(bytes.first<roundTagSize>(), round.tag);

    const RecordedRound recorded{bytes};
    HoleCard& card = round.card;
    const std::uint8_t* scores = recordedScores(recorded);
    for (int i = 0; i < holeCount; ++i) {
        card.holes[i + 1] = scores[i];
    }
    // The loop above fills only the holes; the two halves are summed from the record itself, and
    // the total must wait for both.
    card.outSum = recordedOutSum(recorded);
    card.inSum = recordedInSum(recorded);
    card.total = card.outSum + card.inSum;
}

std::array<std::uint8_t, roundTagSize> recordedTagBytes(RecordedRound round) {
    std::array<std::uint8_t, roundTagSize> bytes;
    std::copy_n(round.bytes.begin(), roundTagSize, bytes.begin());
    // Whatever the record holds behind the name's end is overwritten with zeros, so two tags with
    // the same name and details are equal byte for byte.
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(recordedNameLength(round)),
                playerNameWidth - recordedNameLength(round), 0);
    return bytes;
}

// The title and then the pars, the order in which readRecordsHeader takes them. The card's sums
// are not written, as readHoleCard adds them up again.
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
    record[8] = static_cast<std::uint8_t>(tag.month & 0xFF);
    record[9] = static_cast<std::uint8_t>(tag.day & 0xFF);
    putWord(record, 10, tag.year);
    record[12] = tag.tee;
    // This reads back correctly only while skill is 0 or 1: a skill of 2 with gender 0 would come
    // back as skill 0 and gender 1.
    record[13] = static_cast<std::uint8_t>((tag.skill + 2 * tag.gender) & 0xFF);
    record[14] = static_cast<std::uint8_t>(tag.condition);
    putWord(record, 15, tag.windDirection);
    record[17] = tag.windSpeed;
    record[18] = tag.pin;
    return bytes;
}

// The tag comes first and the holes directly behind it. The out, in and total sums of the card
// have no place in the record.
std::array<std::uint8_t, roundRecordSize> roundRecordBytes(const RoundRecord& round) {
    std::array<std::uint8_t, roundRecordSize> bytes{};
    std::span<std::uint8_t> record(bytes);
    auto tag = roundTagBytes(round.tag);
    std::copy(tag.begin(), tag.end(), record.begin());
    putHoles(record.subspan(roundTagSize, holeCount), round.card);
    return bytes;
}

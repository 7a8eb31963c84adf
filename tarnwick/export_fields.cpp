// The export's course, its rounds as the writers read them, and the room of a field's text.
#include "tarnwick/export_fields.h"

#include <algorithm>

#include "common/cp437_text.h"
#include "common/number_text.h"
#include "platform/dir_search.h"
#include "tarnwick/round_words.h"

namespace {

// The length of the UTF-8 sequence that starts at text[at], or 0 when none does there.
std::size_t utf8SequenceLength(std::string_view text, std::size_t at) {
    // char may be signed, and a byte such as 0xC3 would then compare as negative, so every byte is
    // looked at as unsigned.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    // The first byte alone gives the length: 0xC3 starts two bytes, 0xE2 three. 0x80 to 0xBF are
    // continuation bytes, 0xC0 and 0xC1 could start only overlong forms, and 0xF5 and above would
    // pass U+10FFFF, so these give 0.
    std::size_t length = lead < 0x80                    ? 1
                         : lead >= 0xC2 && lead <= 0xDF ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    // A sequence cut off by the end of the text is refused here, before the loop below could read
    // past it.
    if (length == 0 || at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = at + 1; i < at + length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
    }
    // Overlong forms, surrogates and code points past U+10FFFF.
    unsigned char second = length > 1 ? byte(at + 1) : 0;
    // For example ED A0 80 would be the surrogate U+D800 and F4 90 80 80 would be U+110000; both
    // have well-formed continuation bytes, so only the second byte gives them away.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) {
        return 0;
    }
    return length;
}

bool isUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = utf8SequenceLength(text, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

// The most bytes of UTF-8 that one code point takes.
constexpr std::size_t utf8BytesPerCharacter = 4;

}  // namespace

void startExportCourse(ExportCourse& course, const CourseArchive& archive) {
    const std::string& records = archive.file.name;
    std::string name =
        nameWithoutExtension(std::string_view(records).substr(directoryPart(records).size()));
    // The file's name comes from the system and may be in any encoding. Valid UTF-8, plain ASCII
    // included, is kept as it is; a name with a lone byte 0x82 is not valid and is read as code
    // page 437, where that byte is é.
    course.name = isUtf8(name) ? name : cp437AsUtf8(name);
    course.title = cp437AsUtf8(archive.title);
    course.pars = archive.pars;
    course.longestWord = 0;
    // Passes the word through and raises longestWord on the way, so a table filled without it
    // could hold a word longer than the room fieldTextRoom promises.
    auto keep = [&](std::string_view word) {
        course.longestWord = std::max(course.longestWord, word.size());
        return word;
    };
    for (int code = 0; code < 256; ++code) {
        const auto at = static_cast<std::size_t>(code);
        course.teeWords[at] = keep(teeWord(code));
        course.genderWords[at] = keep(genderWord(code));
        course.skillWords[at] = keep(skillWord(code));
        // Condition codes are signed but the table is indexed by the byte: code -1 has its word at
        // 255, so a reader must turn the code into an unsigned byte first.
        course.conditionWords[at] = keep(conditionWord(static_cast<std::int8_t>(code)));
    }
    for (std::uint16_t direction = 0; direction < windDirectionLimit; ++direction) {
        course.compassWords[direction] = keep(windCompassWord(direction));
    }
}

// Refills a round that is used again for the next record. The id and date buffers keep old bytes
// past their new ends, so they are valid only up to idLength and dateLength; a dateLength of 0
// means the round has no usable date.
void prepareExportRound(ExportRound& round, std::span<const std::uint8_t, roundRecordSize> record,
                        std::uint64_t number, const RoundId& id) {
    round.number = number;
    decodeRound(record, round.record);
    round.player.clear();
    appendCp437AsUtf8(round.player, round.record.tag.name);
    round.idLength = static_cast<std::size_t>(putRoundId(round.id.data(), id) - round.id.data());
    round.dateLength =
        dateInRange(round.record.tag)
            ? static_cast<std::size_t>(putStoredDate(round.date.data(), round.record.tag) -
                                       round.date.data())
            : 0;
}

// Counts on from the number left in round, and nextRoundId also depends on the rounds before, so
// records must be read one after the other in the order of the file, with the same round and ids.
void readExportRound(ExportRound& round, CourseArchive& archive, RoundIds& ids) {
    std::array<std::uint8_t, roundRecordSize> spare;
    std::span<const std::uint8_t, roundRecordSize> record = readRoundRecord(archive.file, spare);
    prepareExportRound(round, record, round.number + 1, nextRoundId(ids, record));
}

// Gives an upper bound, not the length of one value, so that a writer can set room aside once for
// every row.
std::size_t fieldTextRoom(const ExportField& field, const ExportCourse& course) {
    switch (field.source) {
        case FieldSource::roundId:
            return roundIdRoom;
        case FieldSource::course:
            return course.name.size();
        case FieldSource::courseTitle:
            return course.title.size();
        case FieldSource::date:
            return exportDateRoom;
        case FieldSource::player:
            return playerNameWidth * utf8BytesPerCharacter;
        case FieldSource::tee:
        case FieldSource::gender:
        case FieldSource::skill:
        case FieldSource::condition:
        case FieldSource::windCompass:
            return course.longestWord;
        default:
            // A number: the digits and sign of 64 bits, and a decimal point.
            return integerFieldRoom + 1;
    }
}

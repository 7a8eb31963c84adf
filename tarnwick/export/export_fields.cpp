// The export's course, its rounds as the writers read them, and the room of a field's text.
#include "tarnwick/export/export_fields.h"

#include <algorithm>
#include <cstring>

#include "common/cp437_text.h"
#include "common/number_text.h"
#include "platform/dir_search.h"
#include "tarnwick/archive/round_words.h"

namespace {

// The length of the UTF-8 sequence that starts at text[at], or 0 when none does there.
std::size_t utf8SequenceLength(std::string_view text, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    std::size_t length = lead < 0x80                    ? 1
                         : lead >= 0xC2 && lead <= 0xDF ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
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
    course.name = isUtf8(name) ? name : cp437AsUtf8(name);
    course.title = cp437AsUtf8(archive.title);
    course.titlePadding = paddingHex(archive.titleField, archive.title.size());
    course.pars = archive.pars;
    course.longestWord = 0;
    // Every word fits its room (a test holds them to it); one that did not would be cut.
    auto keep = [&](std::string_view word) {
        course.longestWord = std::max(course.longestWord, word.size());
        ExportWord kept;
        kept.length = std::min(word.size(), kept.text.size());
        word.copy(kept.text.data(), kept.length);
        return kept;
    };
    for (int code = 0; code < 256; ++code) {
        const auto at = static_cast<std::size_t>(code);
        course.teeWords[at] = keep(teeWord(code));
        course.genderWords[at] = keep(genderWord(code));
        course.skillWords[at] = keep(skillWord(code));
        course.conditionWords[at] = keep(conditionWord(static_cast<std::int8_t>(code)));
    }
    for (std::uint16_t direction = 0; direction < windDirectionLimit; ++direction) {
        course.compassWords[direction] = keep(windCompassWord(direction));
    }
}

std::string paddingHex(std::span<const std::uint8_t> field, std::size_t textLength) {
    const auto padding = field.subspan(textLength);
    if (std::all_of(padding.begin(), padding.end(), [](std::uint8_t b) { return b == 0; })) {
        return {};
    }
    constexpr std::string_view digits = "0123456789abcdef";
    std::string hex;
    for (std::uint8_t byte : padding) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

void prepareExportRound(ExportRound& round, const RoundId& id) {
    const RecordedRound record = round.record;
    round.outSum = recordedOutSum(record);
    round.inSum = recordedInSum(record);
    char* const idText = round.id.text.data();
    round.id.length = static_cast<std::size_t>(putRoundId(idText, id) - idText);

    // A date that the id holds (month and day in range, a year of four digits) is its
    // digits, YYYYMMDD, with the dashes put between.
    char* const date = round.date.text.data();
    if (id.key >> roundIdLetterBits != 0) {
        std::memcpy(date, idText, 4);
        date[4] = '-';
        std::memcpy(date + 5, idText + 4, 2);
        date[7] = '-';
        std::memcpy(date + 8, idText + 6, 2);
        round.date.length = 10;
    } else {
        RoundTag tag;
        tag.month = recordedMonth(record);
        tag.day = recordedDay(record);
        tag.year = recordedYear(record);
        round.date.length =
            dateInRange(tag) ? static_cast<std::size_t>(putStoredDate(date, tag) - date) : 0;
    }

    // Most names are printable ASCII, which is the same in code page 437 and UTF-8.
    const std::string_view name = recordedName(record);
    round.playerPadding.length = 0;
    if (name.size() + 1 < playerNameWidth) {
        // The zero that ends the name, then bytes that CARDBOOK leaves zero too.
        std::uint64_t rest = 0;
        std::memcpy(&rest, record.bytes.data() + name.size() + 1,
                    playerNameWidth - name.size() - 1);
        if (rest != 0) {
            const std::string hex = paddingHex(record.bytes.first<playerNameWidth>(), name.size());
            std::memcpy(round.playerPadding.text.data(), hex.data(), hex.size());
            round.playerPadding.length = hex.size();
        }
    }
    if (std::all_of(name.begin(), name.end(), [](char c) { return c >= ' ' && c <= '~'; })) {
        std::memcpy(round.player.text.data(), record.bytes.data(), playerNameWidth);
        round.player.length = name.size();
    } else {
        const std::string utf8 = cp437AsUtf8(name);
        std::memcpy(round.player.text.data(), utf8.data(), utf8.size());
        round.player.length = utf8.size();
    }
}

void countExportRound(ExportRound& round) {
    ++round.number;
    auto& digits = round.numberDigits;
    if (digits.length == 0) {
        digits.text[0] = '0';
        digits.length = 1;
    }
    // The last digit up by one, each 9 before it turning to 0; all nines take a new 1 before them.
    std::size_t at = digits.length;
    while (at > 0 && digits.text[at - 1] == '9') {
        digits.text[--at] = '0';
    }
    if (at > 0) {
        ++digits.text[at - 1];
    } else {
        std::memmove(digits.text.data() + 1, digits.text.data(), digits.length);
        digits.text[0] = '1';
        ++digits.length;
    }
}

void setExportNumber(ExportRound& round, std::uint64_t number) {
    round.number = number;
    auto& digits = round.numberDigits;
    char text[integerFieldRoom + 1];
    const char* end = putIntegerField(text, static_cast<std::int64_t>(number), 0);
    digits.length = static_cast<std::size_t>(end - text);
    std::memcpy(digits.text.data(), text, digits.length);
}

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
        case FieldSource::playerPadding:
            return 2 * playerNameWidth;
        case FieldSource::courseTitlePadding:
            return course.titlePadding.size();
        case FieldSource::tee:
        case FieldSource::gender:
        case FieldSource::skill:
        case FieldSource::condition:
        case FieldSource::windCompass:
            return std::max(course.longestWord, plainTextRoom);
        default:
            // A number: the digits and sign of 64 bits, and a decimal point.
            return integerFieldRoom + 1;
    }
}

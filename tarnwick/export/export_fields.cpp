// The export's course, its rounds as the writers read them, and the room of a field's text.
#include "tarnwick/export/export_fields.h"

#include <algorithm>
#include <cstring>

#include "common/cp437_text.h"
#include "common/number_text.h"
#include "tarnwick/archive/round_words.h"

void startExportCourse(ExportCourse& course, const CourseArchive& archive) {
    course.name = courseDataName(archive.file.name);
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
        course.teeWords[at] = keep(teeName(code));
        course.genderWords[at] = keep(genderWord(code));
        course.skillWords[at] = keep(skillWord(code));
        course.conditionWords[at] = keep(conditionName(static_cast<std::int8_t>(code)));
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
        // Never past its room: a room too small would cut the name, which a test sees, and
        // never overwrite what follows it in the round.
        const std::string utf8 = cp437AsUtf8(name);
        round.player.length = utf8.copy(round.player.text.data(), round.player.text.size());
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
    switch (sourceTraits(field.source).room) {
        case FieldRoom::number:
            // The digits and sign of 64 bits, and a decimal point.
            return integerFieldRoom + 1;
        case FieldRoom::roundId:
            return roundIdRoom;
        case FieldRoom::courseName:
            return course.name.size();
        case FieldRoom::courseTitle:
            return course.title.size();
        case FieldRoom::date:
            return exportDateRoom;
        case FieldRoom::player:
            return exportPlayerRoom;
        case FieldRoom::word:
            return std::max(course.longestWord, plainTextRoom);
        case FieldRoom::playerPadding:
            return exportPlayerPaddingRoom;
        case FieldRoom::courseTitlePadding:
            return course.titlePadding.size();
    }
    return integerFieldRoom + 1;
}

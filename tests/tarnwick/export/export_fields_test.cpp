// The export's fields read in place: every field of a round read from its record's bytes
// equals the field of the round as decodeRound decodes it, for records of any bytes; the
// texts the writers copy a room at a time (the words of the codes and of the compass) fit
// that room and hold nothing a format quotes or escapes; and a round's number keeps its
// digits as it is counted up.
#include "tarnwick/export/export_fields.h"

#include <gtest/gtest.h>

#include <optional>

#include "common/cp437_text.h"
#include "tarnwick/archive/round_words.h"
#include "tarnwick/export/csv_rounds.h"
#include "tarnwick/export/json_rounds.h"
#include "tests/support/round_builders.h"
#include "tests/support/round_ids.h"

namespace {

// The value of a field from the decoded round, as the export gave it before it read
// records in place; nothing for the texts made for the round and the course's name and
// title, which are compared as texts.
std::optional<FieldValue> decodedValue(const ExportField& field, const RoundRecord& round,
                                       const HoleCard& pars, std::uint64_t number) {
    const RoundTag& tag = round.tag;
    const HoleCard& card = round.card;
    auto text = [&](std::string_view word) {
        return FieldValue{field.nullable && word.empty(), 0, word};
    };
    switch (field.source) {
        case FieldSource::number:
            return numberValue(static_cast<std::int64_t>(number));
        case FieldSource::year:
            return numberValue(tag.year);
        case FieldSource::month:
            return numberValue(tag.month);
        case FieldSource::day:
            return numberValue(tag.day);
        case FieldSource::teeCode:
            return numberValue(tag.tee);
        case FieldSource::tee:
            return text(teeName(tag.tee));
        case FieldSource::genderCode:
            return numberValue(tag.gender);
        case FieldSource::gender:
            return text(genderWord(tag.gender));
        case FieldSource::skillCode:
            return numberValue(tag.skill);
        case FieldSource::skill:
            return text(skillWord(tag.skill));
        case FieldSource::conditionCode:
            return numberValue(static_cast<std::uint8_t>(tag.condition));
        case FieldSource::condition:
            return text(conditionName(tag.condition));
        case FieldSource::windDirection:
            return numberValue(tag.windDirection);
        case FieldSource::windDegrees: {
            std::int64_t tenths = windBearingTenths(tag.windDirection);
            return tenths < 0 ? FieldValue{true, 0, {}} : numberValue(tenths);
        }
        case FieldSource::windCompass:
            return text(windCompassWord(tag.windDirection));
        case FieldSource::windSpeed:
            return numberValue(tag.windSpeed);
        case FieldSource::windBand:
            return numberValue(tag.windBand);
        case FieldSource::pin:
            return numberValue(tag.pin);
        case FieldSource::strokes:
            return numberValue(card.holes[field.hole]);
        case FieldSource::outStrokes:
            return numberValue(card.outSum);
        case FieldSource::inStrokes:
            return numberValue(card.inSum);
        case FieldSource::total:
            return numberValue(card.total);
        case FieldSource::par:
            return numberValue(pars.holes[field.hole]);
        case FieldSource::parOut:
            return numberValue(pars.outSum);
        case FieldSource::parIn:
            return numberValue(pars.inSum);
        case FieldSource::parTotal:
            return numberValue(pars.total);
        case FieldSource::toPar:
            return numberValue(static_cast<std::int64_t>(card.total) - pars.total);
        case FieldSource::roundId:
        case FieldSource::course:
        case FieldSource::courseTitle:
        case FieldSource::date:
        case FieldSource::player:
        case FieldSource::playerPadding:
        case FieldSource::courseTitlePadding:
            break;
    }
    return std::nullopt;
}

// The course HILL of the export, with the words of every code and of the compass, as
// startExportCourse makes them from an archive.
ExportCourse hillExportCourse() {
    ExportCourse course;
    course.pars = cardOf(HoleScores{4, 4, 3, 5, 4, 4, 3, 4, 5, 4, 3, 5, 4, 4, 4, 3, 5, 4});
    course.name = "HILL";
    for (int code = 0; code < 256; ++code) {
        const auto at = static_cast<std::size_t>(code);
        auto keep = [&](std::string_view word) {
            course.longestWord = std::max(course.longestWord, word.size());
            ExportWord kept;
            kept.length = word.copy(kept.text.data(), kept.text.size());
            return kept;
        };
        course.teeWords[at] = keep(teeName(code));
        course.genderWords[at] = keep(genderWord(code));
        course.skillWords[at] = keep(skillWord(code));
        course.conditionWords[at] = keep(conditionName(static_cast<std::int8_t>(code)));
    }
    for (std::uint16_t direction = 0; direction < windDirectionLimit; ++direction) {
        course.compassWords[direction].length = windCompassWord(direction).copy(
            course.compassWords[direction].text.data(), exportWordRoom);
    }
    return course;
}

TEST(ExportFields, EveryFieldReadInPlaceIsThatOfTheDecodedRound) {
    const ExportCourse course = hillExportCourse();
    // Records of any bytes, and dates of every kind: in range, out of range, past 9999.
    auto records = recordsOfAnyBytes(3000, 20241225);
    for (std::size_t i = 0; i < records.size(); i += 3) {
        records[i][monthOffset] = static_cast<std::uint8_t>(1 + i % 12);
        records[i][dayOffset] = static_cast<std::uint8_t>(1 + i % 31);
    }
    ExportRound round;
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        RoundRecord decoded;
        decodeRound(records[i], decoded);
        countExportRound(round);
        round.record = RecordedRound{records[i]};
        const RoundId id = firstIdOfRecord(records[i]);
        prepareExportRound(round, id);

        EXPECT_EQ(round.id.view(), roundIdText(id));
        EXPECT_EQ(round.date.view(), dateInRange(decoded.tag) ? storedDate(decoded.tag) : "");
        EXPECT_EQ(round.player.view(), cp437AsUtf8(decoded.tag.name));
        EXPECT_EQ(round.numberDigits.view(), std::to_string(i + 1));
        for (const ExportField& field : exportFields) {
            SCOPED_TRACE(field.name);
            const std::optional<FieldValue> expected =
                decodedValue(field, decoded, course.pars, i + 1);
            if (!expected) {
                continue;
            }
            const FieldValue value = fieldValue(field, course, round);
            EXPECT_EQ(value.null, expected->null);
            if (!expected->null && field.type == FieldType::text) {
                EXPECT_EQ(value.text, expected->text);
            } else if (!expected->null) {
                EXPECT_EQ(value.number, expected->number);
            }
        }
    }
}

// A round's name keeps all its bytes of UTF-8, and the room that a CSV row and a JSON round
// are given holds the longest that the writers make: names that take most bytes (eight characters
// of three bytes of UTF-8 each, eight quotation marks that the CSV doubles, a name the CSV marks as
// a formula), and records of any bytes. Each is written into a buffer of exactly that room and a
// guard after it, which must stay untouched: an overrun within a large block is one that the
// address sanitizer does not see.
TEST(ExportFields, EveryRowOfTheWritersFitsTheRoomItIsGiven) {
    ExportCourse course = hillExportCourse();
    course.title = cp437AsUtf8(std::string(20, '\xC4'));
    CsvRounds csv;
    startCsvRounds(csv, course);
    JsonRounds json;
    startJsonRounds(json, course);

    auto records = recordsOfAnyBytes(2000, 19930704);
    const std::string widestNames[] = {std::string(8, '\xC4'), std::string(8, '"'),
                                       "=" + std::string(7, '\xDB'), std::string(8, '\x7F'),
                                       std::string(8, '\x01')};
    for (std::size_t i = 0; i < std::size(widestNames); ++i) {
        std::copy(widestNames[i].begin(), widestNames[i].end(), records[i].begin());
    }
    constexpr std::size_t guard = 64;
    ExportRound round;
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        countExportRound(round);
        round.record = RecordedRound{records[i]};
        prepareExportRound(round, RoundId{firstIdOfRecord(records[i]).key, 4294967295U});
        RoundRecord decoded;
        decodeRound(records[i], decoded);
        EXPECT_EQ(round.player.view(), cp437AsUtf8(decoded.tag.name)) << "the whole name";
        for (bool csvRow : {true, false}) {
            const std::size_t room = csvRow ? csv.rowRoom : json.roundRoom;
            std::string buffer(room + guard, '\xAA');
            char* end = csvRow ? putCsvRow(buffer.data(), csv, course, round)
                               : putJsonRound(buffer.data(), false, course, round);
            EXPECT_LE(static_cast<std::size_t>(end - buffer.data()), room) << csvRow;
            EXPECT_EQ(buffer.substr(room), std::string(guard, '\xAA')) << csvRow;
        }
    }
}

// A round's number counted up across every change in its count of digits, and set anew.
TEST(ExportFields, ARoundsNumberKeepsItsDigitsAsItIsCountedUp) {
    ExportRound round;
    for (std::uint64_t number = 1; number <= 100001; ++number) {
        countExportRound(round);
        ASSERT_EQ(round.number, number);
        ASSERT_EQ(round.numberDigits.view(), std::to_string(number));
    }
    for (std::uint64_t number : {0ULL, 9ULL, 999ULL, 4096ULL, 9999999ULL}) {
        setExportNumber(round, number);
        countExportRound(round);
        EXPECT_EQ(round.numberDigits.view(), std::to_string(number + 1));
    }
}

// The writers copy these texts a room at a time and as they are, into CSV and JSON alike.
TEST(ExportFields, EveryWordOfTheCodesAndTheCompassFitsItsRoomAndNeedsNoQuoting) {
    std::vector<std::string_view> words;
    for (int code = 0; code < 256; ++code) {
        words.insert(words.end(), {teeName(code), genderWord(code), skillWord(code),
                                   conditionName(static_cast<std::int8_t>(code))});
    }
    for (std::uint16_t direction = 0; direction < windDirectionLimit; ++direction) {
        words.push_back(windCompassWord(direction));
    }
    for (std::string_view word : words) {
        EXPECT_LE(word.size(), exportWordRoom) << word;
        for (char c : word) {
            EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) << word;
        }
    }
}

}  // namespace

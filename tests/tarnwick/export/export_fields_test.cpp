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
#include "tests/support/round_builders.h"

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
            return text(teeWord(tag.tee));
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
            return text(conditionWord(tag.condition));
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

TEST(ExportFields, EveryFieldReadInPlaceIsThatOfTheDecodedRound) {
    ExportCourse course;
    course.pars = cardOf(HoleScores{4, 4, 3, 5, 4, 4, 3, 4, 5, 4, 3, 5, 4, 4, 4, 3, 5, 4});
    course.name = "HILL";
    for (int code = 0; code < 256; ++code) {
        const auto at = static_cast<std::size_t>(code);
        auto keep = [](std::string_view word) {
            ExportWord kept;
            kept.length = word.copy(kept.text.data(), kept.text.size());
            return kept;
        };
        course.teeWords[at] = keep(teeWord(code));
        course.genderWords[at] = keep(genderWord(code));
        course.skillWords[at] = keep(skillWord(code));
        course.conditionWords[at] = keep(conditionWord(static_cast<std::int8_t>(code)));
    }
    for (std::uint16_t direction = 0; direction < windDirectionLimit; ++direction) {
        course.compassWords[direction].length = windCompassWord(direction).copy(
            course.compassWords[direction].text.data(), exportWordRoom);
    }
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
        const RoundId id{roundIdKey(records[i]), 1};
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
        words.insert(words.end(), {teeWord(code), genderWord(code), skillWord(code),
                                   conditionWord(static_cast<std::int8_t>(code))});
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

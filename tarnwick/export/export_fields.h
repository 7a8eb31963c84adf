// The fields of tarnwick export: one list, in the order of the CSV columns, of the JSON keys
// and of the columns of the database's rounds table, with each field's name, type and how
// it is read from a round. The CSV, JSON and SQLite writers walk it; none names a field of
// its own.
//
//   round_id                  round_id.h: the stored date and five letters, "-2" ... after
//                             an identical or same-keyed earlier round
//   number                    1 for the first record, the number list and remove show
//   course, course_title      the records file's name without directory and extension
//                             (BRAMBLE), and the title stored in it; course-wide
//   date                      YYYY-MM-DD; null when the month or day is out of range
//   year, month, day          as stored
//   player                    as stored, read as code page 437
//   tee_code, tee             the code and its word (Pro, Mens, Womens)
//   gender_code, gender       (Male, Female)
//   skill_code, skill         (Beginner, Expert)
//   course_condition_code, course_condition   (Dry, Normal, Wet)
//   wind_direction            in the game's units, 600 to the circle
//   wind_degrees              the compass bearing, (270 - 0.6 x direction) mod 360 to one
//                             decimal: the reports' compass names stand at their bearings
//                             (0 W 270.0, 75 SW 225.0, 150 S 180.0, 450 N 0.0);
//                             null from 637 on, past the compass
//   wind_compass              the reports' compass name; null from 637 on
//   wind_speed, wind_band     knots, and the band 1 to 3
//   pin                       the pin placement number
//   hole_1 ... hole_18        strokes
//   out_strokes, in_strokes, total   the sums of holes 1 to 9, 10 to 18 and all
//   par_1 ... par_18          the course's pars; course-wide
//   par_out, par_in, par      their sums; course-wide
//   to_par                    total minus par
//   player_padding            the bytes of the name's field after the name, in hex (the
//                             zero that ends the name first), when any of them is not
//                             zero; null when all are, as CARDBOOK writes a name
//   course_title_padding      the same for the title's 22 bytes; course-wide
//
// A word is null for a code outside its list. Course-wide fields are the same for every
// round: the CSV and the database repeat them on every row, the JSON document holds them
// once. Every name is usable unquoted in SQL (no keyword of SQLite, and none that
// PostgreSQL or MySQL reserve).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/number_text.h"
#include "golf/files/records_file.h"
#include "golf/files/round_codes.h"
#include "tarnwick/archive/course_archive.h"
#include "tarnwick/output/row_text.h"
#include "tarnwick/rounds/round_id.h"

// SQL's INTEGER, REAL and TEXT; a number or a string in JSON.
enum class FieldType : std::uint8_t { integer, real, text };

// Where a field's value comes from.
enum class FieldSource : std::uint8_t {
    roundId,
    number,
    course,
    courseTitle,
    date,
    year,
    month,
    day,
    player,
    teeCode,
    tee,
    genderCode,
    gender,
    skillCode,
    skill,
    conditionCode,
    condition,
    windDirection,
    windDegrees,
    windCompass,
    windSpeed,
    windBand,
    pin,
    strokes,  // of the field's hole
    outStrokes,
    inStrokes,
    total,
    par,  // of the field's hole
    parOut,
    parIn,
    parTotal,
    toPar,
    playerPadding,
    courseTitlePadding,
};

struct ExportField {
    std::string_view name;
    FieldType type = FieldType::integer;
    FieldSource source = FieldSource::number;
    bool nullable = false;  // empty in the CSV, null in JSON and SQL, for some rounds
    int hole = 0;           // strokes and par: the hole, 1 to 18
};

// What bounds the text of a field's value, and so the room that a writer keeps for it
// (fieldTextRoom): the digits, sign and point of a number, or one of the texts.
enum class FieldRoom : std::uint8_t {
    number,
    roundId,
    courseName,
    courseTitle,
    date,
    player,
    word,
    playerPadding,
    courseTitlePadding
};

// What each source's values are: their room, and whether they are the same for every round
// of the archive. Every source has its case here and nowhere a default, so that a new
// source cannot be compiled without saying both.
struct SourceTraits {
    FieldRoom room = FieldRoom::number;
    bool courseWide = false;
};

constexpr SourceTraits sourceTraits(FieldSource source) {
    switch (source) {
        case FieldSource::roundId:
            return {FieldRoom::roundId, false};
        case FieldSource::course:
            return {FieldRoom::courseName, true};
        case FieldSource::courseTitle:
            return {FieldRoom::courseTitle, true};
        case FieldSource::date:
            return {FieldRoom::date, false};
        case FieldSource::player:
            return {FieldRoom::player, false};
        case FieldSource::tee:
        case FieldSource::gender:
        case FieldSource::skill:
        case FieldSource::condition:
        case FieldSource::windCompass:
            return {FieldRoom::word, false};
        case FieldSource::playerPadding:
            return {FieldRoom::playerPadding, false};
        case FieldSource::courseTitlePadding:
            return {FieldRoom::courseTitlePadding, true};
        case FieldSource::par:
        case FieldSource::parOut:
        case FieldSource::parIn:
        case FieldSource::parTotal:
            return {FieldRoom::number, true};
        case FieldSource::number:
        case FieldSource::year:
        case FieldSource::month:
        case FieldSource::day:
        case FieldSource::teeCode:
        case FieldSource::genderCode:
        case FieldSource::skillCode:
        case FieldSource::conditionCode:
        case FieldSource::windDirection:
        case FieldSource::windDegrees:
        case FieldSource::windSpeed:
        case FieldSource::windBand:
        case FieldSource::pin:
        case FieldSource::strokes:
        case FieldSource::outStrokes:
        case FieldSource::inStrokes:
        case FieldSource::total:
        case FieldSource::toPar:
            return {FieldRoom::number, false};
    }
    return {};
}

// Whether the field is the same for every round of the archive.
constexpr bool courseWide(const ExportField& field) {
    return sourceTraits(field.source).courseWide;
}

namespace export_fields_detail {

// "hole_1" to "hole_18" (or another prefix), where the list's names point into.
struct HoleNames {
    std::array<std::array<char, 8>, holeCount + 1> text{};
    std::array<std::size_t, holeCount + 1> length{};
};

constexpr HoleNames holeNames(std::string_view prefix) {
    HoleNames names;
    for (int h = 1; h <= holeCount; ++h) {
        auto& name = names.text[static_cast<std::size_t>(h)];
        std::size_t length = 0;
        for (char c : prefix) {
            name[length++] = c;
        }
        if (h >= 10) {
            name[length++] = static_cast<char>('0' + h / 10);
        }
        name[length++] = static_cast<char>('0' + h % 10);
        names.length[static_cast<std::size_t>(h)] = length;
    }
    return names;
}

inline constexpr HoleNames strokeNames = holeNames("hole_");
inline constexpr HoleNames parNames = holeNames("par_");

constexpr std::string_view holeName(const HoleNames& names, int hole) {
    const auto h = static_cast<std::size_t>(hole);
    return std::string_view(names.text[h].data(), names.length[h]);
}

// The list in its parts: the fields of a round before the holes' strokes, the sums of the
// strokes after them, after the holes' pars their sums and the total against them, and
// last the stored bytes that no other field shows. The count of fields follows from the
// parts.
inline constexpr ExportField roundFields[] = {
    {"round_id", FieldType::text, FieldSource::roundId},
    {"number", FieldType::integer, FieldSource::number},
    {"course", FieldType::text, FieldSource::course},
    {"course_title", FieldType::text, FieldSource::courseTitle},
    {"date", FieldType::text, FieldSource::date, true},
    {"year", FieldType::integer, FieldSource::year},
    {"month", FieldType::integer, FieldSource::month},
    {"day", FieldType::integer, FieldSource::day},
    {"player", FieldType::text, FieldSource::player},
    {"tee_code", FieldType::integer, FieldSource::teeCode},
    {"tee", FieldType::text, FieldSource::tee, true},
    {"gender_code", FieldType::integer, FieldSource::genderCode},
    {"gender", FieldType::text, FieldSource::gender, true},
    {"skill_code", FieldType::integer, FieldSource::skillCode},
    {"skill", FieldType::text, FieldSource::skill, true},
    {"course_condition_code", FieldType::integer, FieldSource::conditionCode},
    {"course_condition", FieldType::text, FieldSource::condition, true},
    {"wind_direction", FieldType::integer, FieldSource::windDirection},
    {"wind_degrees", FieldType::real, FieldSource::windDegrees, true},
    {"wind_compass", FieldType::text, FieldSource::windCompass, true},
    {"wind_speed", FieldType::integer, FieldSource::windSpeed},
    {"wind_band", FieldType::integer, FieldSource::windBand},
    {"pin", FieldType::integer, FieldSource::pin},
};
inline constexpr ExportField strokeSumFields[] = {
    {"out_strokes", FieldType::integer, FieldSource::outStrokes},
    {"in_strokes", FieldType::integer, FieldSource::inStrokes},
    {"total", FieldType::integer, FieldSource::total},
};
inline constexpr ExportField parSumFields[] = {
    {"par_out", FieldType::integer, FieldSource::parOut},
    {"par_in", FieldType::integer, FieldSource::parIn},
    {"par", FieldType::integer, FieldSource::parTotal},
    {"to_par", FieldType::integer, FieldSource::toPar},
};
inline constexpr ExportField paddingFields[] = {
    {"player_padding", FieldType::text, FieldSource::playerPadding, true},
    {"course_title_padding", FieldType::text, FieldSource::courseTitlePadding, true},
};
inline constexpr std::size_t fieldCount = std::size(roundFields) + holeCount +
                                          std::size(strokeSumFields) + holeCount +
                                          std::size(parSumFields) + std::size(paddingFields);

constexpr std::array<ExportField, fieldCount> makeExportFields() {
    std::array<ExportField, fieldCount> fields{};
    std::size_t next = 0;
    auto append = [&](std::span<const ExportField> part) {
        for (const ExportField& field : part) {
            fields[next++] = field;
        }
    };
    auto appendHoles = [&](const HoleNames& names, FieldSource source) {
        for (int h = 1; h <= holeCount; ++h) {
            fields[next++] = {holeName(names, h), FieldType::integer, source, false, h};
        }
    };
    append(roundFields);
    appendHoles(strokeNames, FieldSource::strokes);
    append(strokeSumFields);
    appendHoles(parNames, FieldSource::par);
    append(parSumFields);
    append(paddingFields);
    return fields;
}

// Whether the list holds together: every field named, no name twice, a text's room that
// of a text and a number's that of a number, and a hole for the fields of a hole alone.
constexpr bool fieldsHoldTogether(const std::array<ExportField, fieldCount>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const ExportField& field = fields[i];
        if (field.name.empty()) {
            return false;
        }
        for (std::size_t k = 0; k < i; ++k) {
            if (fields[k].name == field.name) {
                return false;
            }
        }
        const bool text = field.type == FieldType::text;
        if (text != (sourceTraits(field.source).room != FieldRoom::number)) {
            return false;
        }
        const bool ofAHole =
            field.source == FieldSource::strokes || field.source == FieldSource::par;
        if (ofAHole != (field.hole >= 1 && field.hole <= holeCount)) {
            return false;
        }
    }
    return true;
}

}  // namespace export_fields_detail

inline constexpr std::array<ExportField, export_fields_detail::fieldCount> exportFields =
    export_fields_detail::makeExportFields();
static_assert(export_fields_detail::fieldsHoldTogether(exportFields));

// A short text kept in a room of its own: the texts made for a round, and the words of the
// codes.
template <std::size_t room>
struct RoundText {
    std::array<char, room> text{};
    std::size_t length = 0;
    std::string_view view() const { return std::string_view(text.data(), length); }
};

// What a writer may copy at once of a plain text (plainText below), and the room of a word
// of a code or of the compass.
inline constexpr std::size_t plainTextRoom = 16;
inline constexpr std::size_t exportWordRoom = plainTextRoom;
using ExportWord = RoundText<exportWordRoom>;

// What every round of one export shares: the course's name, title and pars, and the words
// of every code, looked up once, so that a row costs no call for them.
struct ExportCourse {
    std::string name;          // UTF-8
    std::string title;         // UTF-8
    std::string titlePadding;  // hex, empty when every byte after the title is zero
    HoleCard pars;
    std::array<ExportWord, 256> teeWords;
    std::array<ExportWord, 256> genderWords;
    std::array<ExportWord, 256> skillWords;
    std::array<ExportWord, 256> conditionWords;  // by the stored byte
    std::array<ExportWord, windDirectionLimit> compassWords;
    std::size_t longestWord = 0;
};

// The course of the open archive, named by courseDataName.
void startExportCourse(ExportCourse& course, const CourseArchive& archive);

// The bytes of a text field after the text's end, in hex (two small letters a byte), when
// any of them is not zero; empty when they all are. Also how restore reads them back.
std::string paddingHex(std::span<const std::uint8_t> field, std::size_t textLength);

// The room of a round's date, more than the most characters putStoredDate writes (13).
inline constexpr std::size_t exportDateRoom = 16;
// The most bytes of UTF-8 a stored name takes: its 8 characters read as code page 437
// take up to 3 bytes each, and 4 are kept for each.
inline constexpr std::size_t exportPlayerRoom = 4 * playerNameWidth;
// The most hex a name's padding takes: two letters for each byte of the name's field.
inline constexpr std::size_t exportPlayerPaddingRoom = 2 * playerNameWidth;

// A record with every byte 0: what the course-wide fields are read with.
inline constexpr std::array<std::uint8_t, roundRecordSize> noRecord{};

// One round as the writers read it: the record where it stands (in the archive's buffer,
// until the next read), the sums of its nines and the texts made for it.
struct ExportRound {
    RecordedRound record{noRecord};
    std::uint64_t number = 0;
    std::uint32_t outSum = 0;
    std::uint32_t inSum = 0;
    RoundText<plainTextRoom + 4> numberDigits;  // the number's digits, counted up round by round
    RoundText<roundIdRoom> id;
    RoundText<exportDateRoom> date;                    // empty when the round has no date
    RoundText<exportPlayerRoom> player;                // the stored name as UTF-8
    RoundText<exportPlayerPaddingRoom> playerPadding;  // hex, empty when all zero
};

// The round's texts, for the record that round.record views, with the id given.
void prepareExportRound(ExportRound& round, const RoundId& id);
// Counts round.number and its digits up by one, from 0 before the first round.
void countExportRound(ExportRound& round);
// Sets round.number and its digits.
void setExportNumber(ExportRound& round, std::uint64_t number);

// The compass bearing of a direction in tenths of a degree, (2700 - 6 x direction) mod
// 3600; -1 from windDirectionLimit on.
constexpr std::int64_t windBearingTenths(std::uint16_t direction) {
    if (direction >= windDirectionLimit) {
        return -1;
    }
    constexpr std::int64_t circle = 3600;
    return ((2700 - 6 * std::int64_t{direction}) % circle + circle) % circle;
}

// A field's value for one round: null, a number (a real in tenths), or a text in UTF-8. A
// number whose digits are made already (the round's number) has them in text.
struct FieldValue {
    bool null = false;
    std::int64_t number = 0;
    std::string_view text;
};

constexpr FieldValue numberValue(std::int64_t number) {
    return FieldValue{false, number, {}};
}

// A text; an empty one is null when the field may be null.
constexpr FieldValue textValue(const ExportField& field, std::string_view text) {
    return FieldValue{field.nullable && text.empty(), 0, text};
}

// Whether the field's text is always the export's own: the words of the codes, the compass
// names, and the digits, letters and dashes of the id and the date. None holds a character
// that a format quotes or escapes or that a spreadsheet takes for the start of a formula,
// so the writers copy these texts as they are; and each stands at the start of a room of
// at least plainTextRoom bytes (a RoundText), so that a writer may copy that much at once.
static_assert(exportWordRoom >= plainTextRoom && exportDateRoom >= plainTextRoom &&
              roundIdRoom >= plainTextRoom);

constexpr bool plainText(const ExportField& field) {
    const FieldRoom room = sourceTraits(field.source).room;
    return room == FieldRoom::roundId || room == FieldRoom::date || room == FieldRoom::word;
}

// How each field is read from a round. Always inline, so that a writer that walks the list
// at compile time gets each field's own line of it.
[[gnu::always_inline]] inline FieldValue fieldValue(const ExportField& field,
                                                    const ExportCourse& course,
                                                    const ExportRound& round) {
    const RecordedRound record = round.record;
    switch (field.source) {
        case FieldSource::roundId:
            return textValue(field, round.id.view());
        case FieldSource::number:
            return FieldValue{false, static_cast<std::int64_t>(round.number),
                              round.numberDigits.view()};
        case FieldSource::course:
            return textValue(field, course.name);
        case FieldSource::courseTitle:
            return textValue(field, course.title);
        case FieldSource::date:
            return textValue(field, round.date.view());
        case FieldSource::year:
            return numberValue(recordedYear(record));
        case FieldSource::month:
            return numberValue(recordedMonth(record));
        case FieldSource::day:
            return numberValue(recordedDay(record));
        case FieldSource::player:
            return textValue(field, round.player.view());
        case FieldSource::teeCode:
            return numberValue(recordedTee(record));
        case FieldSource::tee:
            return textValue(field, course.teeWords[recordedTee(record)].view());
        case FieldSource::genderCode:
            return numberValue(recordedGender(record));
        case FieldSource::gender:
            return textValue(field, course.genderWords[recordedGender(record)].view());
        case FieldSource::skillCode:
            return numberValue(recordedSkill(record));
        case FieldSource::skill:
            return textValue(field, course.skillWords[recordedSkill(record)].view());
        case FieldSource::conditionCode:
            return numberValue(static_cast<std::uint8_t>(recordedCondition(record)));
        case FieldSource::condition:
            return textValue(
                field,
                course.conditionWords[static_cast<std::uint8_t>(recordedCondition(record))].view());
        case FieldSource::windDirection:
            return numberValue(recordedWindDirection(record));
        case FieldSource::windDegrees: {
            std::int64_t tenths = windBearingTenths(recordedWindDirection(record));
            return tenths < 0 ? FieldValue{true, 0, {}} : numberValue(tenths);
        }
        case FieldSource::windCompass: {
            std::uint16_t direction = recordedWindDirection(record);
            return direction < windDirectionLimit
                       ? textValue(field, course.compassWords[direction].view())
                       : FieldValue{true, 0, {}};
        }
        case FieldSource::windSpeed:
            return numberValue(recordedWindSpeed(record));
        case FieldSource::windBand:
            return numberValue(windBandOf(recordedWindSpeed(record)));
        case FieldSource::pin:
            return numberValue(recordedPin(record));
        case FieldSource::strokes:
            return numberValue(recordedScores(record)[field.hole - 1]);
        case FieldSource::outStrokes:
            return numberValue(round.outSum);
        case FieldSource::inStrokes:
            return numberValue(round.inSum);
        case FieldSource::total:
            return numberValue(round.outSum + round.inSum);
        case FieldSource::par:
            return numberValue(course.pars.holes[field.hole]);
        case FieldSource::parOut:
            return numberValue(course.pars.outSum);
        case FieldSource::parIn:
            return numberValue(course.pars.inSum);
        case FieldSource::parTotal:
            return numberValue(course.pars.total);
        case FieldSource::toPar:
            return numberValue(std::int64_t{round.outSum + round.inSum} - course.pars.total);
        case FieldSource::playerPadding:
            return textValue(field, round.playerPadding.view());
        case FieldSource::courseTitlePadding:
            return textValue(field, course.titlePadding);
    }
    return FieldValue{true, 0, {}};
}

// Writes a plain text (plainText) at out, which has room for plainTextRoom characters or
// the text's, whichever is more, and returns its end: a text that fits is one copy of its
// room.
[[gnu::always_inline]] inline char* putPlainText(char* out, std::string_view text) {
    if (text.size() <= plainTextRoom) {
        std::memcpy(out, text.data(), plainTextRoom);
        return out + text.size();
    }
    return putText(out, text);
}

// A whole number, its digits when they are made already: at most integerFieldRoom
// characters, the last of them possibly overwritten by what follows. A negative number
// takes its sign first, so that the number text's table serves it too.
[[gnu::always_inline]] inline char* putWholeNumber(char* out, const FieldValue& value) {
    if (!value.text.empty()) {
        return putPlainText(out, value.text);
    }
    std::int64_t number = value.number;
    if (number < 0 && number > -1000) {
        *out++ = '-';
        number = -number;
    }
    return putIntegerField(out, number, 0);
}

// A real of one decimal from its tenths, 2254 as 225.4; at most integerFieldRoom + 1
// characters, the last of them possibly overwritten by what follows.
[[gnu::always_inline]] inline char* putTenths(char* out, std::int64_t tenths) {
    if (tenths < 0) {
        *out++ = '-';
        tenths = -tenths;
    }
    out = putIntegerField(out, tenths / 10, 0);
    *out++ = '.';
    *out++ = static_cast<char>('0' + tenths % 10);
    return out;
}

// The value of a number field that is not null, in the same digits in every format.
[[gnu::always_inline]] inline char* putNumberValue(char* out, const ExportField& field,
                                                   const FieldValue& value) {
    return field.type == FieldType::real ? putTenths(out, value.number)
                                         : putWholeNumber(out, value);
}

// The most bytes the field's text takes (its value in UTF-8 for a text, its digits, sign
// and point for a number), for the writers that build a row in a buffer.
std::size_t fieldTextRoom(const ExportField& field, const ExportCourse& course);

// The JSON reader of an export: a strict reader of JSON (RFC 8259) over the document in
// memory, which looks each member of a round up in the export's list of fields, expecting
// them in the list's order, and puts the stored ones into the round's record.
#include "tarnwick/export/json_records.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>

#include "common/byte_coding.h"
#include "common/cp437_text.h"
#include "common/utf8_text.h"
#include "tarnwick/export/export_fields.h"

namespace {

// Deeper nesting than this is refused rather than read: an export nests three deep.
constexpr int deepestNesting = 64;

struct JsonReader {
    std::string_view text;
    std::size_t at = 0;
    std::string problem;  // the first problem found; reading stops there
    std::size_t problemAt = 0;
    bool placed = false;  // a problem of the JSON itself, said with its place
};

// A problem of the JSON, at the place the reader has come to.
bool fail(JsonReader& reader, std::string problem) {
    if (reader.problem.empty()) {
        reader.problem = std::move(problem);
        reader.problemAt = reader.at;
        reader.placed = true;
    }
    return false;
}

// A problem of a value, which names its round or member.
bool failValue(JsonReader& reader, std::string problem) {
    if (reader.problem.empty()) {
        reader.problem = std::move(problem);
    }
    return false;
}

[[gnu::always_inline]] inline void skipSpace(JsonReader& reader) {
    while (reader.at < reader.text.size()) {
        const char c = reader.text[reader.at];
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') {
            return;
        }
        ++reader.at;
    }
}

// Skips white space and takes the character when it is the one expected.
[[gnu::always_inline]] inline bool take(JsonReader& reader, char expected) {
    skipSpace(reader);
    if (reader.at < reader.text.size() && reader.text[reader.at] == expected) {
        ++reader.at;
        return true;
    }
    return false;
}

[[gnu::noinline]] bool failExpected(JsonReader& reader, const char* what) {
    return fail(reader, std::string("expected ") + what);
}

[[gnu::always_inline]] inline bool expect(JsonReader& reader, char expected, const char* what) {
    return take(reader, expected) || failExpected(reader, what);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Four hex digits of a \u escape.
bool readCodeUnit(JsonReader& reader, char32_t& unit) {
    unit = 0;
    if (reader.at + 4 > reader.text.size()) {
        return fail(reader, "a \\u escape needs four hex digits");
    }
    for (int k = 0; k < 4; ++k) {
        const int digit = hexDigit(reader.text[reader.at++]);
        if (digit < 0) {
            return fail(reader, "a \\u escape needs four hex digits");
        }
        unit = unit << 4 | static_cast<char32_t>(digit);
    }
    return true;
}

bool readEscape(JsonReader& reader, std::string& out) {
    if (reader.at >= reader.text.size()) {
        return fail(reader, "a string is not closed");
    }
    const char c = reader.text[reader.at++];
    switch (c) {
        case '"':
        case '\\':
        case '/':
            out += c;
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u': {
            char32_t unit = 0;
            if (!readCodeUnit(reader, unit)) {
                return false;
            }
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                return fail(reader, "a \\u escape holds a lone surrogate");
            }
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                char32_t low = 0;
                if (reader.text.substr(reader.at, 2) != "\\u") {
                    return fail(reader, "a \\u escape holds a lone surrogate");
                }
                reader.at += 2;
                if (!readCodeUnit(reader, low) || low < 0xDC00 || low > 0xDFFF) {
                    return fail(reader, "a \\u escape holds a lone surrogate");
                }
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            }
            appendUtf8(out, unit);
            return true;
        }
        default:
            return fail(reader, "a string holds an unknown escape");
    }
}

// Moves the reader over the bytes of a string that need no second look: up to the next
// quotation mark, backslash or control character, eight at a time where it can. Returns
// false when a byte of 0x80 or above was passed, which UTF-8 must then be checked for.
bool passPlainBytes(JsonReader& reader) {
    const std::string_view text = reader.text;
    bool ascii = true;
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highs = 0x8080808080808080;
    while (reader.at + 8 <= text.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + reader.at, 8);
        const std::uint64_t quote = word ^ (ones * '"');
        const std::uint64_t backslash = word ^ (ones * '\\');
        const std::uint64_t special = ((quote - ones) & ~quote) |
                                      ((backslash - ones) & ~backslash) |
                                      ((word - ones * 0x20) & ~word);
        if ((special & highs) != 0) {
            break;
        }
        ascii = ascii && (word & highs) == 0;
        reader.at += 8;
    }
    while (reader.at < text.size()) {
        const auto c = static_cast<unsigned char>(text[reader.at]);
        if (c == '"' || c == '\\' || c < 0x20) {
            break;
        }
        ascii = ascii && c < 0x80;
        ++reader.at;
    }
    return ascii;
}

// A string, after white space, as its UTF-8 (checked as such): a view of the document when
// the string has no escape, else the text made in scratch.
bool readString(JsonReader& reader, std::string_view& out, std::string& scratch) {
    if (!expect(reader, '"', "a string")) {
        return false;
    }
    const std::string_view text = reader.text;
    const std::size_t start = reader.at;
    bool ascii = true;
    bool escaped = false;
    for (;;) {
        ascii = passPlainBytes(reader) && ascii;
        if (reader.at >= text.size()) {
            return fail(reader, "a string is not closed");
        }
        const char c = text[reader.at];
        if (c == '"') {
            break;
        }
        if (c != '\\') {
            return fail(reader, "a string holds a control character");
        }
        if (!escaped) {
            scratch.assign(text.substr(start, reader.at - start));
            escaped = true;
        }
        ++reader.at;
        if (!readEscape(reader, scratch)) {
            return false;
        }
        // The plain bytes after the escape, up to the next one or the end.
        const std::size_t from = reader.at;
        ascii = passPlainBytes(reader) && ascii;
        scratch.append(text.substr(from, reader.at - from));
        if (reader.at < text.size() && text[reader.at] == '"') {
            break;
        }
    }
    out = escaped ? std::string_view(scratch) : text.substr(start, reader.at - start);
    ++reader.at;
    if (!(ascii && !escaped) && !isUtf8(out)) {
        return fail(reader, "a string is not UTF-8");
    }
    return true;
}

bool readString(JsonReader& reader, std::string& out) {
    std::string scratch;
    std::string_view view;
    if (!readString(reader, view, scratch)) {
        return false;
    }
    out.assign(view);
    return true;
}

// A number, after white space: whole gets its value when it is an integer (no fraction, no
// exponent) within 64 bits.
bool readNumber(JsonReader& reader, std::optional<std::int64_t>& whole) {
    skipSpace(reader);
    const std::string_view text = reader.text;
    const std::size_t start = reader.at;
    auto digit = [&] {
        return reader.at < text.size() && text[reader.at] >= '0' && text[reader.at] <= '9';
    };
    const bool negative = reader.at < text.size() && text[reader.at] == '-';
    if (negative) {
        ++reader.at;
    }
    if (!digit()) {
        return fail(reader, "expected a value");
    }
    std::uint64_t magnitude = 0;
    bool fits = true;
    const bool leadingZero = text[reader.at] == '0';
    while (digit()) {
        const auto d = static_cast<std::uint64_t>(text[reader.at++] - '0');
        fits = fits && magnitude <= (std::uint64_t{1} << 62) / 5;
        magnitude = magnitude * 10 + d;
    }
    if (leadingZero && reader.at - start - (negative ? 1 : 0) > 1) {
        return fail(reader, "a number has a leading zero");
    }
    bool integer = true;
    if (reader.at < text.size() && text[reader.at] == '.') {
        ++reader.at;
        integer = false;
        if (!digit()) {
            return fail(reader, "a number's fraction has no digits");
        }
        while (digit()) {
            ++reader.at;
        }
    }
    if (reader.at < text.size() && (text[reader.at] == 'e' || text[reader.at] == 'E')) {
        ++reader.at;
        integer = false;
        if (reader.at < text.size() && (text[reader.at] == '+' || text[reader.at] == '-')) {
            ++reader.at;
        }
        if (!digit()) {
            return fail(reader, "a number's exponent has no digits");
        }
        while (digit()) {
            ++reader.at;
        }
    }
    whole.reset();
    if (integer && fits) {
        whole =
            negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    }
    return true;
}

bool readLiteral(JsonReader& reader, std::string_view word) {
    skipSpace(reader);
    if (reader.text.substr(reader.at, word.size()) != word) {
        return fail(reader, "expected a value");
    }
    reader.at += word.size();
    return true;
}

bool skipValue(JsonReader& reader, int depth);

// The members of an object or the elements of an array, after its opening bracket.
bool skipContainer(JsonReader& reader, bool object, int depth) {
    const char close = object ? '}' : ']';
    if (take(reader, close)) {
        return true;
    }
    std::string scratch;
    std::string_view name;
    do {
        if (object && (!readString(reader, name, scratch) || !expect(reader, ':', "a colon"))) {
            return false;
        }
        if (!skipValue(reader, depth + 1)) {
            return false;
        }
    } while (take(reader, ','));
    return expect(reader, close,
                  object ? "a comma or the end of an object" : "a comma or the end of an array");
}

bool skipValue(JsonReader& reader, int depth) {
    if (depth > deepestNesting) {
        return fail(reader, "values nest too deep");
    }
    skipSpace(reader);
    if (reader.at >= reader.text.size()) {
        return fail(reader, "expected a value");
    }
    std::string scratch;
    std::string_view text;
    std::optional<std::int64_t> number;
    switch (reader.text[reader.at]) {
        case '{':
            ++reader.at;
            return skipContainer(reader, true, depth);
        case '[':
            ++reader.at;
            return skipContainer(reader, false, depth);
        case '"':
            return readString(reader, text, scratch);
        case 't':
            return readLiteral(reader, "true");
        case 'f':
            return readLiteral(reader, "false");
        case 'n':
            return readLiteral(reader, "null");
        default:
            return readNumber(reader, number);
    }
}

// A member's value that is null (null set) or a string (text set).
bool readNullableString(JsonReader& reader, std::string& text, bool& null) {
    skipSpace(reader);
    null = reader.text.substr(reader.at, 1) == "n";
    return null ? readLiteral(reader, "null") : readString(reader, text);
}

// The field of the export that a member names: its index in the list, found first where
// the list's order puts the next member of a round (the course-wide fields passed over).
std::optional<std::size_t> fieldNamed(std::string_view name, std::size_t expected) {
    while (expected < exportFields.size() && courseWide(exportFields[expected])) {
        ++expected;
    }
    if (expected < exportFields.size() && exportFields[expected].name == name) {
        return expected;
    }
    for (std::size_t k = 0; k < exportFields.size(); ++k) {
        if (exportFields[k].name == name) {
            return k;
        }
    }
    return std::nullopt;
}

// Where a stored field goes in a round's record, and how many bytes it takes there.
struct StoredPlace {
    std::size_t offset = 0;
    int bytes = 0;  // 0: not a stored number of the record
};

constexpr StoredPlace storedPlace(const ExportField& field) {
    switch (field.source) {
        case FieldSource::month:
            return {monthOffset, 1};
        case FieldSource::day:
            return {dayOffset, 1};
        case FieldSource::year:
            return {yearOffset, 2};
        case FieldSource::teeCode:
            return {teeOffset, 1};
        case FieldSource::conditionCode:
            return {conditionOffset, 1};
        case FieldSource::windDirection:
            return {windDirectionOffset, 2};
        case FieldSource::windSpeed:
            return {windSpeedOffset, 1};
        case FieldSource::pin:
            return {pinOffset, 1};
        case FieldSource::strokes:
            return {scoresOffset + static_cast<std::size_t>(field.hole - 1), 1};
        default:
            return {};
    }
}

// Whether a round's object must hold the field: each stored field of a round does.
constexpr bool storedInRound(const ExportField& field) {
    return storedPlace(field).bytes != 0 || field.source == FieldSource::player ||
           field.source == FieldSource::roundId || field.source == FieldSource::genderCode ||
           field.source == FieldSource::skillCode;
}

constexpr std::array<bool, exportFields.size()> requiredInRound = [] {
    std::array<bool, exportFields.size()> required{};
    for (std::size_t k = 0; k < exportFields.size(); ++k) {
        required[k] = storedInRound(exportFields[k]);
    }
    return required;
}();

// The bytes of a padding in hex, after a text of length bytes in a field of width bytes:
// the zero that ends the text and every byte after it.
bool paddingBytes(std::string_view hex, std::size_t length, std::size_t width,
                  std::span<std::uint8_t> field) {
    if (hex.size() != 2 * (width - length)) {
        return false;
    }
    for (std::size_t k = 0; k < hex.size(); k += 2) {
        const int high = hexDigit(hex[k]);
        const int low = hexDigit(hex[k + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        field[length + k / 2] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return field[length] == 0;
}

// What a round's or the head's members gave, before they are checked.
struct ReadText {
    bool given = false;
    bool null = false;
    std::string text;
};

std::string roundLabel(std::size_t round) {
    return "round " + std::to_string(round);
}

// The stored name or title (UTF-8 read back as code page 437) and its padding into field.
std::string putStoredText(const ReadText& text, const ReadText& padding, const char* what,
                          std::span<std::uint8_t> field) {
    std::string stored;
    if (!utf8AsCp437(text.text, stored)) {
        return std::string("the ") + what + " '" + text.text +
               "' holds a character that code page 437 lacks";
    }
    if (stored.size() > field.size() || stored.find('\0') != std::string::npos) {
        return std::string("the ") + what + " '" + text.text + "' does not fit its " +
               std::to_string(field.size()) + " bytes";
    }
    std::fill(field.begin(), field.end(), std::uint8_t{0});
    std::copy(stored.begin(), stored.end(), field.begin());
    if (padding.given && !padding.null &&
        (stored.size() == field.size() ||
         !paddingBytes(padding.text, stored.size(), field.size(), field))) {
        return std::string("the ") + what + "'s padding '" + padding.text + "' is not the " +
               std::to_string(field.size() - stored.size()) + " bytes after it, in hex";
    }
    return {};
}

// One round's object, after its opening brace, into its record.
bool readRound(JsonReader& reader, JsonArchive& archive, std::size_t round) {
    std::array<std::uint8_t, roundRecordSize> record{};
    std::array<bool, exportFields.size()> seen{};
    ReadText player;
    ReadText padding;
    ReadText id;
    std::int64_t gender = -1;
    std::int64_t skill = -1;
    std::size_t expected = 0;
    std::string scratch;
    std::string_view name;
    if (!take(reader, '}')) {
        do {
            if (!readString(reader, name, scratch) || !expect(reader, ':', "a colon")) {
                return false;
            }
            const std::optional<std::size_t> index = fieldNamed(name, expected);
            if (!index || courseWide(exportFields[*index])) {
                if (!skipValue(reader, 3)) {
                    return false;
                }
                continue;
            }
            if (seen[*index]) {
                return failValue(reader, roundLabel(round) + " has the member '" +
                                             std::string(name) + "' twice");
            }
            seen[*index] = true;
            expected = *index + 1;
            const ExportField& field = exportFields[*index];
            if (field.source == FieldSource::player || field.source == FieldSource::roundId ||
                field.source == FieldSource::playerPadding) {
                ReadText& text = field.source == FieldSource::player    ? player
                                 : field.source == FieldSource::roundId ? id
                                                                        : padding;
                text.given = true;
                if (!readNullableString(reader, text.text, text.null)) {
                    return false;
                }
                if (text.null && field.source != FieldSource::playerPadding) {
                    return failValue(reader,
                                     roundLabel(round) + ": " + std::string(name) + " is null");
                }
                continue;
            }
            const StoredPlace place = storedPlace(field);
            const bool code =
                field.source == FieldSource::genderCode || field.source == FieldSource::skillCode;
            if (place.bytes == 0 && !code) {
                if (!skipValue(reader, 3)) {
                    return false;
                }
                continue;
            }
            std::optional<std::int64_t> value;
            if (!readNumber(reader, value)) {
                return false;
            }
            const std::int64_t limit = field.source == FieldSource::genderCode  ? 127
                                       : field.source == FieldSource::skillCode ? 1
                                       : place.bytes == 2                       ? 65535
                                                                                : 255;
            if (!value || *value < 0 || *value > limit) {
                return failValue(reader, roundLabel(round) + ": " + std::string(name) +
                                             " is not a whole number from 0 to " +
                                             std::to_string(limit) + ", as its bytes hold");
            }
            if (field.source == FieldSource::genderCode) {
                gender = *value;
            } else if (field.source == FieldSource::skillCode) {
                skill = *value;
            } else if (place.bytes == 2) {
                putWord(record, place.offset, static_cast<std::uint32_t>(*value));
            } else {
                record[place.offset] = static_cast<std::uint8_t>(*value);
            }
        } while (take(reader, ','));
        if (!expect(reader, '}', "a comma or the end of a round")) {
            return false;
        }
    }
    for (std::size_t k = 0; k < exportFields.size(); ++k) {
        if (requiredInRound[k] && !seen[k]) {
            return failValue(reader, roundLabel(round) + " has no member '" +
                                         std::string(exportFields[k].name) + "'");
        }
    }
    record[skillAndGenderOffset] = static_cast<std::uint8_t>(skill + 2 * gender);
    if (std::string problem = putStoredText(player, padding, "player's name",
                                            std::span(record).first<playerNameWidth>());
        !problem.empty()) {
        return failValue(reader, roundLabel(round) + ": " + problem);
    }
    archive.records.insert(archive.records.end(), record.begin(), record.end());
    archive.roundIds.push_back(std::move(id.text));
    return true;
}

// The rounds of one part of the array, from a round's opening brace at reader.at: up to and
// with the comma before end, or, for the last part (end 0), up to and with the array's
// closing bracket. False when the part is not rounds that end there.
bool readRoundsPart(JsonReader& reader, JsonArchive& part, std::size_t end) {
    for (;;) {
        if (!expect(reader, '{', "a round's object") ||
            !readRound(reader, part, part.roundIds.size() + 1)) {
            return false;
        }
        const bool comma = take(reader, ',');
        if (end != 0) {
            if (!comma || reader.at >= end) {
                return comma && reader.at == end;
            }
        } else if (!comma) {
            return expect(reader, ']', "a comma or the end of the rounds");
        }
    }
}

// An export of many rounds, laid out as tarnwick writes it (a round a line), is read in
// parts on threads of their own: the array is cut where a line starts with a round's
// opening brace, which is a round's start, since a JSON string holds no line end. Any
// part that does not read as rounds (another layout, a fault) makes the whole array read
// again in one part, which names the fault. True when the parts read.
constexpr std::size_t partedDocument = 8 * 1024 * 1024;
constexpr unsigned mostParts = 4;

bool readRoundsInParts(JsonReader& reader, JsonArchive& archive) {
    const std::string_view text = reader.text;
    const unsigned parts = std::min(mostParts, std::max(1U, std::thread::hardware_concurrency()));
    if (parts < 2 || text.size() - reader.at < partedDocument) {
        return false;
    }
    // The start of each part: the line end before a round's brace.
    std::vector<std::size_t> starts = {reader.at};
    for (unsigned k = 1; k < parts; ++k) {
        std::size_t at =
            std::max(starts.back() + 1, reader.at + (text.size() - reader.at) * k / parts);
        while (at + 1 < text.size() && !(text[at] == '\n' && text[at + 1] == '{')) {
            at = text.find('\n', at + 1);
            if (at == std::string_view::npos) {
                return false;
            }
        }
        if (at + 1 >= text.size()) {
            return false;
        }
        starts.push_back(at);
    }
    std::vector<JsonArchive> read(parts);
    std::vector<JsonReader> readers(parts);
    std::vector<char> good(parts, 0);
    auto readPart = [&](unsigned k) {
        readers[k].text = text;
        readers[k].at = starts[k];
        good[k] = readRoundsPart(readers[k], read[k], k + 1 < parts ? starts[k + 1] : 0) ? 1 : 0;
    };
    std::vector<std::thread> threads;
    try {
        for (unsigned k = 1; k < parts; ++k) {
            threads.emplace_back(readPart, k);
        }
    } catch (const std::system_error&) {
        // No thread to start: the array is read in one part.
    }
    readPart(0);
    for (std::thread& thread : threads) {
        thread.join();
    }
    if (threads.size() + 1 != parts || std::count(good.begin(), good.end(), 1) != parts) {
        return false;
    }
    for (JsonArchive& part : read) {
        archive.records.insert(archive.records.end(), part.records.begin(), part.records.end());
        archive.roundIds.insert(archive.roundIds.end(),
                                std::make_move_iterator(part.roundIds.begin()),
                                std::make_move_iterator(part.roundIds.end()));
    }
    reader.at = readers.back().at;
    return true;
}

// The rounds' array, after the member's colon.
bool readRounds(JsonReader& reader, JsonArchive& archive) {
    if (!expect(reader, '[', "the array of rounds")) {
        return false;
    }
    if (take(reader, ']')) {
        return true;
    }
    if (readRoundsInParts(reader, archive)) {
        return true;
    }
    return readRoundsPart(reader, archive, 0);
}

bool readDocument(JsonReader& reader, JsonArchive& archive) {
    if (!expect(reader, '{', "an export of tarnwick, a JSON object")) {
        return false;
    }
    std::array<bool, exportFields.size()> seen{};
    bool roundsSeen = false;
    ReadText title;
    ReadText padding;
    HoleCard pars;
    std::string scratch;
    std::string_view name;
    if (!take(reader, '}')) {
        do {
            if (!readString(reader, name, scratch) || !expect(reader, ':', "a colon")) {
                return false;
            }
            if (name == "rounds") {
                if (roundsSeen) {
                    return failValue(reader, "the member 'rounds' is there twice");
                }
                roundsSeen = true;
                if (!readRounds(reader, archive)) {
                    return false;
                }
                continue;
            }
            const std::optional<std::size_t> index = fieldNamed(name, 0);
            if (!index || !courseWide(exportFields[*index])) {
                if (!skipValue(reader, 1)) {
                    return false;
                }
                continue;
            }
            if (seen[*index]) {
                return failValue(reader, "the member '" + std::string(name) + "' is there twice");
            }
            seen[*index] = true;
            const ExportField& field = exportFields[*index];
            if (field.source == FieldSource::courseTitle ||
                field.source == FieldSource::courseTitlePadding) {
                ReadText& text = field.source == FieldSource::courseTitle ? title : padding;
                text.given = true;
                if (!readNullableString(reader, text.text, text.null)) {
                    return false;
                }
                if (text.null && field.source == FieldSource::courseTitle) {
                    return failValue(reader, "course_title is null");
                }
            } else if (field.source == FieldSource::par) {
                std::optional<std::int64_t> value;
                if (!readNumber(reader, value)) {
                    return false;
                }
                if (!value || *value < 0 || *value > 255) {
                    return failValue(reader, std::string(name) +
                                                 " is not a whole number from 0 to 255, as its "
                                                 "byte holds");
                }
                pars.holes[field.hole] = static_cast<std::int32_t>(*value);
            } else if (!skipValue(reader, 1)) {
                return false;
            }
        } while (take(reader, ','));
        if (!expect(reader, '}', "a comma or the end of the document")) {
            return false;
        }
    }
    skipSpace(reader);
    if (reader.at != reader.text.size()) {
        return fail(reader, "the document goes on after its end");
    }
    for (std::size_t k = 0; k < exportFields.size(); ++k) {
        const FieldSource source = exportFields[k].source;
        if ((source == FieldSource::courseTitle || source == FieldSource::par) && !seen[k]) {
            return failValue(reader, "it has no member '" + std::string(exportFields[k].name) +
                                         "': it is no export of tarnwick");
        }
    }
    if (!roundsSeen) {
        return failValue(reader, "it has no member 'rounds': it is no export of tarnwick");
    }
    const std::span<std::uint8_t> header(archive.header);
    if (std::string problem =
            putStoredText(title, padding, "course title", header.first<courseTitleWidth>());
        !problem.empty()) {
        return failValue(reader, problem);
    }
    for (int h = 1; h <= holeCount; ++h) {
        header[courseTitleWidth + static_cast<std::size_t>(h - 1)] =
            static_cast<std::uint8_t>(pars.holes[h]);
    }
    return true;
}

// "at line 3, column 17: " for a problem of the JSON itself; the problems of a value name
// their round or member.
std::string problemPlace(const JsonReader& reader) {
    const std::string_view before = reader.text.substr(0, reader.problemAt);
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column =
        reader.problemAt - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return "at line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
}

}  // namespace

std::string readJsonArchive(std::string_view document, JsonArchive& archive) {
    archive = JsonArchive{};
    JsonReader reader;
    reader.text = document;
    if (readDocument(reader, archive)) {
        return {};
    }
    return (reader.placed ? problemPlace(reader) : "") + reader.problem;
}

// The JSON document of rounds. Texts are escaped by nlohmann/json; the numbers, which
// need no escaping, are written with the reports' number fields.
#include "tarnwick/json_rounds.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "common/cp437_text.h"
#include "common/number_text.h"
#include "tarnwick/round_words.h"
#include "tarnwick/row_text.h"

namespace {

// A text that JSON takes as it is between quotation marks: printable ASCII without a
// quotation mark or backslash. Most player names are, and need no trip through the
// library.
bool plainText(std::string_view text) {
    for (char c : text) {
        if (c < ' ' || c > '~' || c == '"' || c == '\\') {
            return false;
        }
    }
    return true;
}

void appendString(std::string& out, std::string_view utf8) {
    if (plainText(utf8)) {
        out += '"';
        out += utf8;
        out += '"';
    } else {
        out += nlohmann::json(utf8).dump();
    }
}

// Room for an object after the name: its keys, 43 numbers of at most 21 characters, the
// date and the words.
constexpr std::size_t objectRoom = 43 * 22 + 512;

// ,"key": after the field before it.
char* putKey(char* out, std::string_view key) {
    out = putText(out, ",\"");
    out = putText(out, key);
    return putText(out, "\":");
}

char* putNumberField(char* out, std::string_view key, std::int64_t value) {
    return putIntegerField(putKey(out, key), value, 0);
}

// A word of the code tables, which needs no escaping, or null when the code has none.
char* putWordField(char* out, std::string_view key, std::string_view word) {
    out = putKey(out, key);
    if (word.empty()) {
        return putText(out, "null");
    }
    *out++ = '"';
    out = putText(out, word);
    *out++ = '"';
    return out;
}

char* putHoleArray(char* out, const HoleCard& card) {
    *out++ = '[';
    for (int h = 1; h <= holeCount; ++h) {
        if (h > 1) {
            *out++ = ',';
        }
        out = putIntegerField(out, card.holes[h], 0);
    }
    *out++ = ']';
    return out;
}

}  // namespace

std::string jsonHead(const std::string& title, const HoleCard& pars) {
    std::string out = "{\"course\":";
    appendString(out, cp437AsUtf8(title));
    char rest[objectRoom];
    char* end = putKey(rest, "pars");
    end = putHoleArray(end, pars);
    end = putNumberField(end, "par_out", pars.outSum);
    end = putNumberField(end, "par_in", pars.inSum);
    end = putNumberField(end, "par", pars.total);
    end = putKey(end, "rounds");
    *end++ = '[';
    out.append(rest, static_cast<std::size_t>(end - rest));
    return out;
}

void appendJsonRound(std::string& out, bool first, std::uint64_t number, const RoundRecord& round,
                     const HoleCard& pars) {
    const RoundTag& tag = round.tag;
    const HoleCard& card = round.card;
    char object[objectRoom];
    char* end = putText(object, first ? "\n{\"number\":" : ",\n{\"number\":");
    end = putIntegerField(end, static_cast<std::int64_t>(number), 0);
    end = putKey(end, "date");
    if (dateInRange(tag)) {
        *end++ = '"';
        end = putStoredDate(end, tag);
        *end++ = '"';
    } else {
        end = putText(end, "null");
    }
    end = putNumberField(end, "year", tag.year);
    end = putNumberField(end, "month", tag.month);
    end = putNumberField(end, "day", tag.day);
    end = putKey(end, "player");
    out.append(object, static_cast<std::size_t>(end - object));
    appendString(out, cp437AsUtf8(tag.name));

    end = putNumberField(object, "tee_code", tag.tee);
    end = putWordField(end, "tee", teeWord(tag.tee));
    end = putNumberField(end, "gender_code", tag.gender);
    end = putWordField(end, "gender", genderWord(tag.gender));
    end = putNumberField(end, "skill_code", tag.skill);
    end = putWordField(end, "skill", skillWord(tag.skill));
    end = putNumberField(end, "condition_code", static_cast<std::uint8_t>(tag.condition));
    end = putWordField(end, "condition", conditionWord(tag.condition));
    end = putNumberField(end, "wind_direction", tag.windDirection);
    end = putWordField(end, "wind_compass", windCompassWord(tag.windDirection));
    end = putNumberField(end, "wind_speed", tag.windSpeed);
    end = putNumberField(end, "wind_band", tag.windBand);
    end = putNumberField(end, "pin", tag.pin);
    end = putKey(end, "strokes");
    end = putHoleArray(end, card);
    end = putNumberField(end, "out", card.outSum);
    end = putNumberField(end, "in", card.inSum);
    end = putNumberField(end, "total", card.total);
    end = putNumberField(end, "to_par", static_cast<std::int64_t>(card.total) - pars.total);
    *end++ = '}';
    out.append(object, static_cast<std::size_t>(end - object));
}

std::string jsonTail() {
    return "\n]}\n";
}

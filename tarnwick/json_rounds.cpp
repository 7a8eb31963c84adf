// The JSON document of rounds. Texts are escaped by nlohmann/json; the numbers, which
// need no escaping, are written with the reports' number fields.
#include "tarnwick/json_rounds.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "cardbook/reports/number_fields.h"
#include "tarnwick/cp437_text.h"
#include "tarnwick/round_words.h"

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

// A word, or null when the code has none.
void appendWord(std::string& out, std::string_view word) {
    if (word.empty()) {
        out += "null";
    } else {
        appendString(out, word);
    }
}

void appendKey(std::string& out, std::string_view key) {
    out += ",\"";
    out += key;
    out += "\":";
}

void appendNumberField(std::string& out, std::string_view key, std::int64_t value) {
    appendKey(out, key);
    appendWholeNumber(out, value);
}

void appendHoleArray(std::string& out, const HoleCard& card) {
    out += '[';
    for (int h = 1; h <= holeCount; ++h) {
        if (h > 1) {
            out += ',';
        }
        appendWholeNumber(out, card.holes[h]);
    }
    out += ']';
}

}  // namespace

std::string jsonHead(const std::string& title, const HoleCard& pars) {
    std::string out = "{\"course\":";
    appendString(out, cp437AsUtf8(title));
    appendKey(out, "pars");
    appendHoleArray(out, pars);
    appendNumberField(out, "par_out", pars.outSum);
    appendNumberField(out, "par_in", pars.inSum);
    appendNumberField(out, "par", pars.total);
    appendKey(out, "rounds");
    out += '[';
    return out;
}

void appendJsonRound(std::string& out, bool first, std::uint64_t number, const RoundRecord& round,
                     const HoleCard& pars) {
    const RoundTag& tag = round.tag;
    const HoleCard& card = round.card;
    out += first ? "\n{\"number\":" : ",\n{\"number\":";
    appendWholeNumber(out, static_cast<std::int64_t>(number));
    appendKey(out, "date");
    if (dateInRange(tag)) {
        out += '"';
        appendStoredDate(out, tag);
        out += '"';
    } else {
        out += "null";
    }
    appendNumberField(out, "year", tag.year);
    appendNumberField(out, "month", tag.month);
    appendNumberField(out, "day", tag.day);
    appendKey(out, "player");
    appendString(out, cp437AsUtf8(tag.name));
    appendNumberField(out, "tee_code", tag.tee);
    appendKey(out, "tee");
    appendWord(out, teeWord(tag.tee));
    appendNumberField(out, "gender_code", tag.gender);
    appendKey(out, "gender");
    appendWord(out, genderWord(tag.gender));
    appendNumberField(out, "skill_code", tag.skill);
    appendKey(out, "skill");
    appendWord(out, skillWord(tag.skill));
    appendNumberField(out, "condition_code", static_cast<std::uint8_t>(tag.condition));
    appendKey(out, "condition");
    appendWord(out, conditionWord(tag.condition));
    appendNumberField(out, "wind_direction", tag.windDirection);
    appendKey(out, "wind_compass");
    appendWord(out, windCompassWord(tag.windDirection));
    appendNumberField(out, "wind_speed", tag.windSpeed);
    appendNumberField(out, "wind_band", tag.windBand);
    appendNumberField(out, "pin", tag.pin);
    appendKey(out, "strokes");
    appendHoleArray(out, card);
    appendNumberField(out, "out", card.outSum);
    appendNumberField(out, "in", card.inSum);
    appendNumberField(out, "total", card.total);
    appendNumberField(out, "to_par", static_cast<std::int64_t>(card.total) - pars.total);
    out += '}';
}

std::string jsonTail() {
    return "\n]}\n";
}

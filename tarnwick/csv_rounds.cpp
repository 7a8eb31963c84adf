// CSV rows of rounds.
#include "tarnwick/csv_rounds.h"

#include "cardbook/reports/number_fields.h"
#include "tarnwick/cp437_text.h"
#include "tarnwick/round_words.h"

namespace {

void appendNumber(std::string& out, std::int64_t value) {
    appendWholeNumber(out, value);
    out += ',';
}

void appendText(std::string& out, std::string_view text) {
    appendCsvField(out, text);
    out += ',';
}

void appendHoles(std::string& out, const HoleCard& card) {
    for (int h = 1; h <= holeCount; ++h) {
        appendNumber(out, card.holes[h]);
    }
}

void appendHoleNames(std::string& out, const char* prefix) {
    for (int h = 1; h <= holeCount; ++h) {
        out += prefix;
        appendWholeNumber(out, h);
        out += ',';
    }
}

}  // namespace

std::string csvHeaderRow() {
    std::string row =
        "number,date,year,month,day,player,tee_code,tee,gender_code,gender,skill_code,skill,"
        "condition_code,condition,wind_direction,wind_compass,wind_speed,wind_band,pin,";
    appendHoleNames(row, "hole_");
    row += "out,in,total,";
    appendHoleNames(row, "par_");
    row += "par_out,par_in,par,to_par\r\n";
    return row;
}

void appendCsvField(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
}

void appendCsvRow(std::string& out, std::uint64_t number, const RoundRecord& round,
                  const HoleCard& pars) {
    const RoundTag& tag = round.tag;
    const HoleCard& card = round.card;
    appendNumber(out, static_cast<std::int64_t>(number));
    if (dateInRange(tag)) {
        appendStoredDate(out, tag);
    }
    out += ',';
    appendNumber(out, tag.year);
    appendNumber(out, tag.month);
    appendNumber(out, tag.day);
    appendText(out, cp437AsUtf8(tag.name));
    appendNumber(out, tag.tee);
    appendText(out, teeWord(tag.tee));
    appendNumber(out, tag.gender);
    appendText(out, genderWord(tag.gender));
    appendNumber(out, tag.skill);
    appendText(out, skillWord(tag.skill));
    appendNumber(out, static_cast<std::uint8_t>(tag.condition));
    appendText(out, conditionWord(tag.condition));
    appendNumber(out, tag.windDirection);
    appendText(out, windCompassWord(tag.windDirection));
    appendNumber(out, tag.windSpeed);
    appendNumber(out, tag.windBand);
    appendNumber(out, tag.pin);
    appendHoles(out, card);
    appendNumber(out, card.outSum);
    appendNumber(out, card.inSum);
    appendNumber(out, card.total);
    appendHoles(out, pars);
    appendNumber(out, pars.outSum);
    appendNumber(out, pars.inSum);
    appendNumber(out, pars.total);
    appendWholeNumber(out, static_cast<std::int64_t>(card.total) - pars.total);
    out += "\r\n";
}
